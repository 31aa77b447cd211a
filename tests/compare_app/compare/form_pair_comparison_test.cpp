// The window-free part of the form comparison and the detail windows over small hand-made
// lists: the pairing and marking of two control lists, which controls the pictures outline,
// the row of a control, the relationship cells seen from the viewed data source, and the
// heights of the detail trees.
#include "compare_app/compare/detail_window_rows.h"
#include "compare_app/compare/form_pair_comparison.h"
#include "compare_app/form_list_pair.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"
#include "compared_sides_test.h"
#include "foundation/control_type_names.h"
#include "foundation/interned_names.h"
#include "fresh_state.h"
#include "model/project_store.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace compare_app::compare;
using records::TCompareFormItem;

// Builds a control line at level 0, or a property row when aLevel is 1. aISN is what two lists are
// paired by, while aIndex is the control's place in its side's data; a property row carries the
// index of its control and ISN 0.
TCompareFormItem formControl(int aISN, int aIndex, const char *aMark = "", int aLevel = 0)
{
    TCompareFormItem row;
    row.Level = aLevel;
    row.FlowISN = aISN;
    row.IndexToData = aIndex;
    row.vMode = QString::fromLatin1(aMark);
    // Both marks start out equal, so a test notices when a function updates only one of them.
    row.vMode_toShow = row.vMode;
    return row;
}

// Writes each row as ISN, colon, mark: an added control 3 reads "3:A", an unmarked control 1 reads
// "1:". The rows stay in list order, so comparing the result checks the order as well as the
// marks.
QStringList marksOf(const std::vector<TCompareFormItem> &aRows)
{
    QStringList marks;
    for (const TCompareFormItem &row : aRows)
        marks << QString::number(row.FlowISN) + QLatin1Char(':') + row.vMode;
    return marks;
}

// Adds nothing of its own; it gives these tests the base class's fresh state, under which neither
// side has a project loaded.
class FormPairComparisonTest : public FreshStateTest
{
};

TEST_F(FormPairComparisonTest, ControlsPairByISNAndTheRightListTakesTheLeftOrder)
{
    // Nothing is loaded on either side: paired controls read as equal.
    struct Case
    {
        // The expected marks stand in the order the lists have after the call, which for the right
        // list may differ from the order given here.
        std::vector<int> left, right;
        QStringList leftMarks, rightMarks;
    };
    // In the first case the right list 2, 3, 1 is rearranged to 1, 2 as on the left, and 3, which
    // has no partner, follows with "A". In the second, 1 and 4 are missing on the right and get
    // "D", while 2 is paired and stays unmarked.
    const Case cases[] = {
        { { 1, 2 }, { 2, 3, 1 }, { "1:", "2:" }, { "1:", "2:", "3:A" } },
        { { 1, 2, 4 }, { 2 }, { "1:D", "2:", "4:D" }, { "2:" } },
        { {}, { 5 }, {}, { "5:A" } },
        { { 7, 7 }, { 7 }, { "7:", "7:" }, { "7:" } }, // both left controls meet the right one
    };
    for (const Case &c : cases) {
        std::vector<TCompareFormItem> left, right;
        for (int isn : c.left)
            left.push_back(formControl(isn, isn));
        for (int isn : c.right)
            right.push_back(formControl(isn, isn));
        // Mode 0 is the one that rearranges the right list; both lists are changed in place.
        MarkFormItemChanges(0, left, right, {});
        EXPECT_EQ(marksOf(left), c.leftMarks);
        EXPECT_EQ(marksOf(right), c.rightMarks);
        // The shown mark has to follow the mark itself. Both were empty before the call, so a "D"
        // written to one alone fails here.
        for (const TCompareFormItem &row : left)
            EXPECT_EQ(row.vMode_toShow, row.vMode);
    }
    // Another mode keeps the right list's order.
    std::vector<TCompareFormItem> left { formControl(1, 1) };
    // Control 3 stands first and has no partner. Mode 0 would move control 1 ahead of it; here the
    // order 3, 1 must survive, with the marks still set.
    std::vector<TCompareFormItem> right { formControl(3, 3), formControl(1, 1) };
    MarkFormItemChanges(1, left, right, {});
    EXPECT_EQ(marksOf(right), QStringList({ "3:A", "1:" }));
}

// Checks which controls get an outline on each side under each setting of the two check boxes, and
// in which colour.
TEST_F(FormPairComparisonTest, OutlinedControlsBySideAndCheckBoxes)
{
    foundation::CompareOptions options;
    // One row for each mark plus an unmarked one. The property row shares index 10 with the
    // control above it, so outlining property rows too would list 10 twice.
    const std::vector<TCompareFormItem> rows = {
        formControl(1, 10, "C"), formControl(0, 10, "C", 1), // a changed property row
        formControl(2, 11, "D"), formControl(3, 12, "A"),    formControl(4, 13, ""),
    };
    struct Case
    {
        int side;
        // The two check boxes: one asks for changed controls, the other for those found on one
        // side only.
        bool changed, oneSide;
        std::vector<int> indexes;
        std::vector<int> colours;
    };
    // The side decides which single-sided mark counts: side 0 outlines the deleted control 11,
    // side 1 the added control 12. The changed control 10 appears on both. Control 13 carries no
    // mark and is in none of the results.
    const Case cases[] = {
        { 0, true, true, { 10, 11 }, { options.ChangedColor, options.DeletedColor } },
        { 1, true, true, { 10, 12 }, { options.ChangedColor, options.AddedColor } },
        { 0, false, true, { 11 }, { options.DeletedColor } },
        { 1, true, false, { 10 }, { options.ChangedColor } },
        { 0, false, false, {}, {} },
    };
    for (const Case &c : cases) {
        const std::vector<records::TFormItem_Selected> selected = BuildSelectedFormItems(
            side_handles::pane(c.side), rows, c.changed, c.oneSide, options);
        // The result is split into two parallel lists, so that a wrong choice of controls and a
        // wrong colour fail separately.
        std::vector<int> indexes, colours;
        for (const records::TFormItem_Selected &entry : selected) {
            indexes.push_back(entry.IndexToData);
            colours.push_back(entry.BorderColor);
        }
        EXPECT_EQ(indexes, c.indexes) << c.side << c.changed << c.oneSide;
        EXPECT_EQ(colours, c.colours) << c.side << c.changed << c.oneSide;
    }
    // A clicked control is outlined in its mark's colour; an unmarked one in black.
    EXPECT_EQ(SelectedFormItemOf(rows[0], options).BorderColor, options.ChangedColor);
    EXPECT_EQ(SelectedFormItemOf(rows[4], options).BorderColor, 0);
    // Clicking outlines even a control without a mark, and the entry still carries the index by
    // which the control is found in the data.
    EXPECT_EQ(SelectedFormItemOf(rows[4], options).IndexToData, 13);
}

// The lookup goes from a control's index in the data to its row in the list, and the two differ as
// soon as property rows lie between: index 11 is found at row 2.
TEST_F(FormPairComparisonTest, ControlRowOfALoadedControl)
{
    std::vector<TCompareFormItem> rows
        = { formControl(1, 10), formControl(0, 10, "", 1), formControl(2, 11) };
    // Rows 0 and 1 both have index 10; the answer must be the control line.
    EXPECT_EQ(FindControlRow(rows, 10), 0);
    EXPECT_EQ(FindControlRow(rows, 11), 2);
    EXPECT_EQ(FindControlRow(rows, 12), -1);
    // A blank line may still hold an index, but it stands for no control, so the lookup passes
    // over it and gives -1.
    rows[2].BlankLine = true;
    EXPECT_EQ(FindControlRow(rows, 11), -1);
}

// A row always has five cells here, whether it is a control line, a property row or a blank line;
// what they hold depends on the kind.
TEST_F(FormPairComparisonTest, ControlAndPropertyRowTexts)
{
    TCompareFormItem control = formControl(1, 0);
    control.Variable_AA = QStringLiteral("A");
    control.Name = QStringLiteral("Total");
    control.Control_name = QStringLiteral("edtTotal");
    control.Display_Text = QStringLiteral("text");
    // Cells 2 and 3 only: the variable's letters in brackets, two spaces and its name, then the
    // control's name.
    EXPECT_EQ(ControlRowTexts(control).mid(2, 2), QStringList({ "[A]  Total", "edtTotal" }));
    // Without letters the line shows the control's display text instead, even though Name is still
    // set.
    control.Variable_AA.clear();
    EXPECT_EQ(ControlRowTexts(control).at(2), QStringLiteral("text"));
    TCompareFormItem property = formControl(0, 0, "C", 1);
    property.PropName_toShow = QStringLiteral("Width");
    property.PropValue_toShow = QStringLiteral("12");
    property.Expression_toShow = QStringLiteral("3");
    // A property row leaves the first cell empty and puts a single space in the second; its "C"
    // mark appears in no cell. Caption, value and expression follow.
    EXPECT_EQ(ControlRowTexts(property), QStringList({ "", " ", "Width", "12", "3" }));
    // The blank flag overrides the texts the control still has, and five empty cells remain so
    // that the columns keep their number.
    control.BlankLine = true;
    EXPECT_EQ(ControlRowTexts(control), QStringList(5, QString()));
}

TEST_F(FormPairComparisonTest, ControlLinesWordTheirTypeGroupBoxesOfEveryKindAlike)
{
    // The words for control types come from the names translation, so it is set up before the
    // first row is worded.
    foundation::InitNamesTranslation();
    // Pairs of a stored type and the word expected in cell 1. "GROUPBOX" shows that the group rule
    // matches whole names and not just a beginning.
    const struct
    {
        const char *type;
        const char *shown;
    } cases[] = {
        { "CTRL_GUI0_EDIT", "Edit" },
        { "CTRL_GUI0_STATIC", "Static" },
        // The names table has rows for the rich and web client group boxes only.
        { "GROUP", "Group" },
        { "CTRL_RICH_CLIENT_GROUP", "Group" },
        { "CTRL_WEB_CLIENT_GROUP", "Group" },
        // Neither a word nor an unknown type is reworded.
        { "Group", "Group" },
        { "GROUPBOX", "GROUPBOX" },
        { "", "" },
    };
    // A new control for each case, so that nothing from the previous type can linger in the row.
    for (const auto &c : cases) {
        TCompareFormItem control = formControl(1, 0);
        control.Control_type = QString::fromLatin1(c.type);
        EXPECT_EQ(ControlRowTexts(control).at(1), QString::fromLatin1(c.shown)) << c.type;
    }
}

TEST_F(FormPairComparisonTest, ControlPropertyTextsByTheirName)
{
    // Nothing is loaded: the texts come from the rows and the control's type alone.
    const auto property = [](const char *aName, const char *aValue) {
        // Level 1 makes it a property row. It gets no program or task, and index 0 like the two
        // controls below.
        TCompareFormItem row = formControl(0, 0, "", 1);
        row.PropName = QString::fromLatin1(aName);
        row.PropValue = QString::fromLatin1(aValue);
        return row;
    };
    // The control's type matters because the same property code can be worded differently for
    // another type.
    TCompareFormItem checkBox = formControl(1, 0);
    checkBox.Control_type = QStringLiteral("CTRL_GUI0_CHECKBOX");
    TCompareFormItem edit = formControl(2, 0);
    edit.Control_type = QStringLiteral("CTRL_GUI0_EDIT");
    // Every row here has index 0, so the order carries the grouping: rows 1 to 3 follow the check
    // box, row 5 follows the edit control.
    std::vector<TCompareFormItem> rows = { checkBox,
                                           property("BorderStyle", "2"),
                                           property("Connect to", "T"),
                                           property("Connect to", "P"),
                                           edit,
                                           property("MustInput", "Y") };
    // The web client form type is passed so that the caption check at the end turns on the source
    // version alone, which no program supplies here.
    FillControlDisplayTexts(side_handles::side(0), rows, QStringLiteral("FORM_WEB_CLIENT"));
    EXPECT_EQ(rows[1].PropValue_toShow, QStringLiteral("Thick")); // a check box's border
    // "Connect to" is coded by a letter: "T" is worded as SubTask and "P" as Program.
    EXPECT_EQ(rows[2].PropValue_toShow, QStringLiteral("SubTask"));
    EXPECT_EQ(rows[3].PropValue_toShow, QStringLiteral("Program"));
    // Without a source version the name stays.
    EXPECT_NE(rows[5].PropName_toShow, QStringLiteral("Required"));
}

// One program of one task whose form 1 holds an edit control showing variable ISN 7 (with
// a custom property and a validator), a push button with an argument and a subform whose
// arguments are kept apart from it.
class FormControlListTextsTest : public ComparedSidesTest
{
protected:
    // Every control gets the same program, task and form number 1, so aItem is what tells them
    // apart.
    static records::TDisplay_Item control(int aItem, const char *aType)
    {
        records::TDisplay_Item item;
        item.Program_ID = 1;
        item.Task_ID = 1;
        item.Display_ID = 1;
        item.Item_ID = aItem;
        // A display item stores the id of its type name, not the text, so the name is turned into
        // one here.
        item.ModelNameID = foundation::GetDisplayItemModelID(QString::fromLatin1(aType));
        return item;
    }

    // Fills the lists of the project being loaded and then stores it for the comparison.
    // aUniqueISN decides whether control lines take their variable from its ISN or keep the
    // letters they came with.
    static void storeProject(bool aUniqueISN)
    {
        ::model::TComp_Data &d = *::model::sideData(-1);
        // Two rows, so that program 1 sits at index 1; row 0 stands for no program.
        d.Programs.resize(2);
        d.Programs[1].Program_ID = 1;
        d.Programs[1].HasUniqueISN = aUniqueISN;
        d.Tasks.emplace_back();
        d.Tasks.back().Program_ID = 1;
        d.Tasks.back().Task_ID = 1;
        records::TOperation_Select variable;
        variable.Program_ID = 1;
        variable.Task_ID = 1;
        // This 7 matches the edit control's Data_v10_ID below, and that link is how the control
        // finds its variable.
        variable.v10_Field_ID = 7;
        // Number 1 comes out as the letter A in the control line.
        variable.Variable_AA_ID = 1;
        variable.Select_MOD = QLatin1Char('V');
        variable.Changed_Name = QStringLiteral("Total");
        d.Operations_Select.push_back(variable);

        records::TDisplay_Item edit = control(10, "CTRL_GUI0_EDIT");
        edit.Data_v10_ID = 7;
        // An empty entry is appended and then filled through back(). No expression is set, which
        // is why the expected text reads "Expression = 0".
        edit.CustomProperties.push_back({});
        edit.CustomProperties.back().Name = QStringLiteral("Colour");
        edit.CustomValidators.push_back({});
        edit.CustomValidators.back().Name = QStringLiteral("Positive");
        edit.CustomValidators.back().ErrorMessage = QStringLiteral("Must be positive");
        records::TDisplay_Item button = control(11, "CTRL_GUI0_PUSHBUTTON");
        // The button carries its arguments itself, while the subform's stand in
        // Display_SubForms_Args; the two take separate paths to their text.
        button.Arguments.push_back({});
        button.Arguments.back().Name = QStringLiteral("Mode");
        button.Arguments.back().Skip = true;
        records::TDisplay_Item subform = control(12, "CTRL_GUI0_SUBFORM");
        // The order matters: line(0), line(1) and line(2) refer to the edit control, the button
        // and the subform by these positions.
        d.Display_Items = { edit, button, subform };
        records::TSubFormArgument argument;
        argument.Program_ID = 1;
        argument.Task_ID = 1;
        argument.Display_ID = 1;
        argument.Display_Item_ID = 12;
        argument.Arg_Name = QStringLiteral("Customer");
        argument.Skip = true;
        // Differs from the first argument only in control number and name. If the lookup did not
        // compare the control number, this one would turn up in the text of control 12.
        records::TSubFormArgument otherControl = argument;
        otherControl.Display_Item_ID = 13;
        otherControl.Arg_Name = QStringLiteral("Not this one");
        d.Display_SubForms_Args = { argument, otherControl };
        // The indexes are built over the finished lists before the project is stored; from then on
        // the tests read it as side 0. A row added to the lists has to be added before this point.
        compare_app::model::BuildNewIndexes();
        compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("Project1"), {}, -1);
    }

    // With only an index it makes the line of a control; with a property name it makes one of its
    // level 1 rows. aIndex is a position in Display_Items, not the control's Item_ID: index 2 is
    // the subform with Item_ID 12.
    static TCompareFormItem line(int aIndex, const char *aProperty = nullptr)
    {
        TCompareFormItem row;
        row.Program_ID = 1;
        row.Task_ID = 1;
        row.Display_ID = 1;
        row.IndexToData = aIndex;
        // A null pointer, the default, means a control line.
        if (aProperty) {
            row.Level = 1;
            row.PropName = QString::fromLatin1(aProperty);
        }
        return row;
    }
};

TEST_F(FormControlListTextsTest, ListRowsShowTheControlsOwnLists)
{
    storeProject(false);
    // Each property row directly follows the line of the control it belongs to, as in a filled
    // list.
    std::vector<TCompareFormItem> rows = {
        line(0),
        line(0, "Custom Properties"),
        line(0, "Custom Validators"),
        line(1),
        line(1, "Arguments"),
        line(2),
        line(2, "Arguments"),
    };
    rows[0].Variable_AA = QStringLiteral("B"); // as the control stores it
    FillControlDisplayTexts(side_handles::side(0), rows, QString());
    // The numbers are positions in rows. Custom properties and validators separate their parts
    // with a comma, arguments with a semicolon.
    const struct
    {
        std::size_t row;
        const char *expected;
    } cases[] = {
        // Expression references that name no expression of the task show as number 0.
        { 1, "Name = Colour, Expression = 0" },
        { 2, "Name = Positive, Condition = 0, Error = 0, Error Message = Must be positive" },
        { 4, "Name = Mode; Skip = Y" },
        // The subform's arguments: its own only, the description instead of a name.
        { 6, "Description = Customer; Skip = Y" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(rows[c.row].PropValue_toShow, QString::fromLatin1(c.expected))
            << rows[c.row].PropName.toStdString();
    // Without unique ISNs the control line keeps the letters it was given.
    EXPECT_EQ(rows[0].Variable_AA, QStringLiteral("B"));
    // The last two arguments are the control's number and the form's. Control 13 has no display
    // item, yet its argument is found, so the text is read from the argument list alone.
    EXPECT_EQ(GetSubFormArgumentsText(side_handles::side(0), 1, 1, 13, 1),
              QStringLiteral("Description = Not this one; Skip = Y"));
    // Control 12 does have an argument, but on form 1; asking for form 2 gives nothing.
    EXPECT_EQ(GetSubFormArgumentsText(side_handles::side(0), 1, 1, 12, 2),
              QString()); // another form
}

TEST_F(FormControlListTextsTest, PropertyRowsLookUpTheProgramOfTheirControl)
{
    // Property rows come without program and task; the web-client caption depends on the
    // control's program's source version.
    storeProject(false);
    // Set on the stored side after loading, since the display functions read it from there.
    compare_app::model::compareStore().CompData.writable(0)->Programs[1].SourceVersion
        = QStringLiteral("14600");
    // The web client form type is recognised under both its stored name and its worded form. With
    // the same version, another form type must not give the caption "Required".
    const struct
    {
        const char *formType;
        bool required;
    } cases[]
        = { { "FORM_WEB_CLIENT", true }, { "Web Client Display", true }, { "FORM_GUI0", false } };
    for (const auto &c : cases) {
        // Program and task stay unset. The property has to take them from the control line with
        // the same index 0, or the version of program 1 is not found.
        TCompareFormItem mustInput;
        mustInput.Level = 1;
        mustInput.IndexToData = 0;
        mustInput.PropName = QStringLiteral("MustInput");
        std::vector<TCompareFormItem> rows = { line(0), mustInput };
        FillControlDisplayTexts(side_handles::side(0), rows, QString::fromLatin1(c.formType));
        // Compares two truth values: for a form that is not a web client form, any caption other
        // than "Required" will do.
        EXPECT_EQ(rows[1].PropName_toShow == QLatin1String("Required"), c.required)
            << c.formType << " " << rows[1].PropName_toShow.toStdString();
    }
}

TEST_F(FormControlListTextsTest, UniqueISNProgramsNameTheVariableByItsISN)
{
    // With unique ISNs the variable is looked up through the control's stored ISN 7, and its
    // letters and name replace what the line held.
    storeProject(true);
    std::vector<TCompareFormItem> rows = { line(0), line(1) };
    // A wrong letter on purpose: it must turn into A, which shows that the text was looked up and
    // not just kept.
    rows[0].Variable_AA = QStringLiteral("B");
    FillControlDisplayTexts(side_handles::side(0), rows, QString());
    EXPECT_EQ(rows[0].Variable_AA, QStringLiteral("A"));
    EXPECT_EQ(rows[0].Name, QStringLiteral("Total"));
    // The looked-up letter and name reach the visible cell: A and Total give "[A]  Total".
    EXPECT_EQ(ControlRowTexts(rows[0]).at(2), QStringLiteral("[A]  Total"));
    // A control that shows no variable is left as it was.
    EXPECT_TRUE(rows[1].Variable_AA.isEmpty());
}

// The pair of tests/compare_app/form_list_pair.h, with each side's painted controls made as
// the painter lists them: an empty entry first, then every control in form order (the
// compare program's pictures list group boxes too).
class FormListPairTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::model::compareStore().reset();
        // Has to follow the reset, which would otherwise wipe the pair just stored.
        compare_test::StoreFormListPair();
    }
    void TearDown() override
    {
        compare_app::model::compareStore().reset();
        FreshStateTest::TearDown();
    }

    // Stands in for the painter, so that these tests need no window or picture. The store must be
    // filled first, as the entries are copied from that side's display items.
    static records::TFormItems paintedControls(int aSide)
    {
        // Starts with the one empty entry, which shifts each control by one: Display_Items[3]
        // becomes painted[4].
        records::TFormItems painted(1);
        const ::model::SideRef side = compare_app::model::CompareSide(aSide);
        for (std::size_t i = 0; i < side.data->Display_Items.size(); ++i) {
            const records::TDisplay_Item &control = side.data->Display_Items[i];
            records::TFormItem item;
            item.Program_ID = control.Program_ID;
            item.Task_ID = control.Task_ID;
            item.DisplayID = control.Display_ID;
            item.ItemID = control.Item_ID;
            item.v10_ID = control.v10_ID;
            item.ModelNameID = control.ModelNameID;
            // The unshifted position, so that a list row can lead back to its control in the data.
            item.IndexToData = int(i);
            item.Control_Name = control.Name;
            painted.push_back(item);
        }
        return painted;
    }

    // Compares form 1 of program 1, task 1 with the same form on the other side, using default
    // options. Each test gets newly built lists.
    static FormPairLists fillPair()
    {
        TDrawnForm form;
        form.Program_ID = 1;
        form.Task_ID = 1;
        form.Display_ID = 1;
        return FillFormPairLists(form, form, foundation::CompareOptions {}, paintedControls(0),
                                 paintedControls(1), side_handles::sides());
    }

    // The property rows under the control line of that ISN.
    static std::vector<TCompareFormItem> rowsOfControl(const std::vector<TCompareFormItem> &aRows,
                                                       int aISN)
    {
        std::vector<TCompareFormItem> rows;
        // Each level 0 line switches this on or off, so the rows collected are those between the
        // wanted control and the next one. An ISN that is not in the list gives an empty result.
        bool inside = false;
        for (const TCompareFormItem &row : aRows) {
            if (row.Level == 0)
                inside = row.FlowISN == aISN;
            else if (inside)
                rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(FormListPairTest, ControlLinesFollowThePaintedControls)
{
    // Converts the left side's painted controls on their own, without any pairing or marking.
    const std::vector<TCompareFormItem> lines = ConvertPaintedFormItems(paintedControls(0));
    // The column and the line are left out; the group box, table and subform stay, in the
    // order of the painting.
    std::vector<int> isns, indexes, painted;
    for (const TCompareFormItem &line : lines) {
        EXPECT_EQ(line.Level, 0);
        isns.push_back(line.FlowISN);
        indexes.push_back(line.IndexToData);
        // Index is the place in the painted list and IndexToData the place in the data, so the two
        // always differ by the empty first entry.
        painted.push_back(line.Index);
    }
    EXPECT_EQ(isns, (std::vector<int> { 10, 11, 12, 13, 16 }));
    // Positions 4 and 5, the column and the line, are missing here, yet the subform keeps position
    // 6: left-out controls do not shift the numbers of those after them.
    EXPECT_EQ(indexes, (std::vector<int> { 0, 1, 2, 3, 6 }));
    EXPECT_EQ(painted, (std::vector<int> { 1, 2, 3, 4, 7 }));
    EXPECT_EQ(lines[0].Control_type, QStringLiteral("CTRL_GUI0_EDIT"));
    EXPECT_EQ(lines[0].Control_name, QStringLiteral("edtAmount"));
    // An empty painting (a side without the form) lists nothing.
    EXPECT_TRUE(ConvertPaintedFormItems(records::TFormItems(1)).empty());
    // A list without even the empty first entry must be handled as well.
    EXPECT_TRUE(ConvertPaintedFormItems({}).empty());
}

TEST_F(FormListPairTest, ControlListsAreShownAndMarkedWhereTheyDiffer)
{
    const FormPairLists lists = fillPair();
    // The left and right texts are given apart: "Colour" against "Color" makes a "C", while equal
    // validator texts leave the mark empty.
    const struct
    {
        int isn;
        const char *name;
        const char *mark;
        const char *left, *right;
    } cases[] = {
        { 10, "Custom Properties", "C", "Name = Colour, Expression = 0",
          "Name = Color, Expression = 0" },
        { 10, "Custom Validators", "",
          "Name = Positive, Condition = 0, Error = 0, Error Message = Must be positive",
          "Name = Positive, Condition = 0, Error = 0, Error Message = Must be positive" },
        { 11, "Arguments", "", "Name = Mode; Skip = Y", "Name = Mode; Skip = Y" },
        { 12, "Arguments", "C", "Description = Customer; ", "Description = Client; " },
    };
    for (const auto &c : cases) {
        // Both sides are checked against the same mark, as a difference has to be marked in the
        // left and in the right list.
        for (int side = 0; side < 2; ++side) {
            const std::vector<TCompareFormItem> rows
                = rowsOfControl(side == 0 ? lists.LeftFormItems : lists.RightFormItems, c.isn);
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto &aRow) {
                return aRow.PropName == QLatin1String(c.name);
            });
            // Fatal, because the checks after it dereference the iterator, which would be the end
            // of rows if the property is absent.
            ASSERT_NE(found, rows.end()) << c.isn << " " << c.name << " side " << side;
            EXPECT_EQ(found->vMode, QLatin1String(c.mark)) << c.isn << " " << c.name;
            EXPECT_EQ(found->PropValue_toShow, QLatin1String(side == 0 ? c.left : c.right))
                << c.isn << " " << c.name;
            // The tree shows the list's text in the value column.
            EXPECT_EQ(ControlRowTexts(*found).at(3), found->PropValue_toShow);
        }
    }
    // A control whose own list differs is marked with it; one whose lists agree is not.
    std::map<int, QString> controlMarks;
    // Only control lines are gathered, by ISN; property rows have their marks checked above.
    for (const TCompareFormItem &row : lists.LeftFormItems) {
        if (row.Level == 0)
            controlMarks[row.FlowISN] = row.vMode;
    }
    // Comparing the whole map also shows that no other control is listed. Control 10 is marked
    // through its custom properties and control 12 through its arguments; 11 has equal arguments
    // and stays unmarked.
    EXPECT_EQ(
        controlMarks,
        (std::map<int, QString> { { 10, "C" }, { 11, "" }, { 12, "C" }, { 13, "" }, { 16, "" } }));
}

TEST_F(FormListPairTest, ASubformConnectedToASubTaskShowsTheTask)
{
    const FormPairLists lists = fillPair();
    QStringList shown;
    // Picks out the two rows about the connection and joins caption and value, so that one
    // comparison covers both texts.
    for (const TCompareFormItem &row : rowsOfControl(lists.LeftFormItems, 12)) {
        if (row.PropName == QLatin1String("Connect to")
            || row.PropName == QLatin1String("PRG/TSK num"))
            shown << row.PropName_toShow + QLatin1Char('=') + row.PropValue_toShow;
    }
    // Not fatal, so the message can show what was found; value() used below returns an empty
    // string for a missing entry instead of reading past the end.
    EXPECT_EQ(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown.value(0), QStringLiteral("Connect to=SubTask"));
    // Program 1, its task 1 and that task's sub-task 1, then the sub-task's name.
    EXPECT_EQ(shown.value(1), QStringLiteral("PRG/TSK num=1.1.1 Lines"));
}

TEST_F(FormListPairTest, TheListRowsFollowTheFixedRowsAndTheSharedListKeepsItsRows)
{
    const FormPairLists lists = fillPair();
    QStringList names;
    for (const TCompareFormItem &row : rowsOfControl(lists.LeftFormItems, 10))
        names << row.PropName;
    // The order is part of the check: the five fixed rows come first, then the rows for the
    // control's own lists.
    EXPECT_EQ(names,
              (QStringList { "Control name", "Y", "X", "Width", "Height", "Custom Properties",
                             "Custom Validators" }));
    // The rows the comparison of two forms builds (the merge program's too) have none of them.
    const ::model::SideRef left = compare_app::model::CompareSide(0);
    // These constants are used as positions in Display_Items. They cover the controls whose lists
    // were shown in the test above.
    for (int control :
         { compare_test::kPairEdit, compare_test::kPairButton, compare_test::kPairSubform }) {
        // Calls the shared row builder directly, without the form lists around it, to show that
        // the extra rows are added by this program's own step and not in the shared one.
        for (const ::compare::TProp &row : ::compare::GetFormControlPropertyRows(
                 left, left.data->Display_Items[std::size_t(control)])) {
            EXPECT_NE(row.PropName, QLatin1String("Custom Properties"));
            EXPECT_NE(row.PropName, QLatin1String("Custom Validators"));
            EXPECT_NE(row.PropName, QLatin1String("Arguments"));
        }
    }
}

// The two columns of a relationship are shown from the point of view of the data source being
// looked at, so the same row can have its texts swapped.
TEST_F(FormPairComparisonTest, RelationshipCellsSeenFromTheViewedDataSource)
{
    records::TCompareRelationshipField row;
    row.SourceTable_ID = 3;
    row.ReferencesTable_ID = 5;
    row.SourceCriteria = records::fcNA;
    row.ReferencesCriteria = records::fcNA;
    // Nothing is loaded: a pair that names no column shows ": " and an empty variable form.
    const QString source = RelationshipSourceText(side_handles::side(0), row);
    // Both texts are taken once up front and serve as the expected values below, so the cases
    // check which text lands in which column and not its wording.
    const QString references = RelationshipReferencesText(side_handles::side(0), row);
    EXPECT_TRUE(source.startsWith(QStringLiteral(": "))) << source.toStdString();
    struct Case
    {
        int sourceTable, referencesTable, viewed;
        int column;
        QString expected;
    };
    // Column 1 belongs to the viewed data source and column 2 to its partner. For 3 to 5 viewed as
    // 5, column 1 therefore shows the references text. A self-relationship fills column 1 only,
    // and a viewed data source that is neither end, such as 9, shows nothing.
    const Case cases[] = {
        { 3, 5, 3, 1, source },     { 3, 5, 3, 2, references }, // viewed as the source
        { 3, 5, 5, 1, references }, { 3, 5, 5, 2, source }, // viewed as the referenced one
        { 3, 3, 3, 1, source },     { 3, 3, 3, 2, QString() }, // a self-relationship
        { 3, 5, 9, 1, QString() },  { 3, 5, 3, 0, QStringLiteral("4") }, // row number 4
    };
    // The same row is reused and only its two table numbers change.
    for (const Case &c : cases) {
        row.SourceTable_ID = c.sourceTable;
        row.ReferencesTable_ID = c.referencesTable;
        EXPECT_EQ(RelationshipFieldCellText(side_handles::side(0), row, c.column, c.viewed, 4),
                  c.expected)
            << c.sourceTable << "/" << c.referencesTable << " viewed " << c.viewed << " column "
            << c.column;
    }
    // A blank line shows nothing, not even the row number that column 0 would otherwise give.
    row.BlankLine = true;
    EXPECT_EQ(RelationshipFieldCellText(side_handles::side(0), row, 0, 3, 4), QString());
}

TEST_F(FormPairComparisonTest, DetailTreeAndWindowHeights)
{
    // With three rows of 18 the height allows for five, plus one: 18 * 5 + 1 = 91.
    EXPECT_EQ(DetailTreeHeight(18, 3), 18 * 5 + 1);
    EXPECT_EQ(DetailTreeHeight(18, 0), 1); // an empty list has no row to measure
    // With no rows the allowance for extra ones falls away too, leaving just the 1.
    EXPECT_EQ(ColumnWindowHeight(276, 15, 18, 17), 276);
    // The row count decides, not the computed height: 15 rows would need 15 * 18 + 17 = 287, yet
    // the window keeps its 276. From 16 rows on the formula applies, giving 305.
    EXPECT_EQ(ColumnWindowHeight(276, 16, 18, 17), 16 * 18 + 17);
    // The height grows on without an upper limit in the tested range: 40 rows give 737.
    EXPECT_EQ(ColumnWindowHeight(276, 40, 18, 17), 40 * 18 + 17);
}

// Covers the cells of the two kinds of segments. A foreign key segment shows its stored values
// directly, while an index segment has its column looked up on the given side.
TEST_F(FormPairComparisonTest, SegmentCells)
{
    records::TForeignKeySegment segment;
    segment.Segment_ID = 2;
    segment.Column = 17;
    segment.ColumnName = QStringLiteral("Code");
    EXPECT_EQ(ForeignKeySegmentCellText(segment, 0), QStringLiteral("2"));
    // The column as stored, not looked up.
    EXPECT_EQ(ForeignKeySegmentCellText(segment, 1), QStringLiteral("17"));
    EXPECT_EQ(ForeignKeySegmentCellText(segment, 2), QStringLiteral("Code"));
    // The segment still holds its number 2, but a blank line must hide it.
    segment.BlankLine = true;
    EXPECT_EQ(ForeignKeySegmentCellText(segment, 0), QString());

    records::TIndexSegment index;
    index.Segment_ID = 1;
    index.DataSource_ID = 4;
    // No data source is loaded, so column 99 cannot be found, and the stored number must not be
    // shown in its place.
    index.Column = 99;
    index.Size = 10;
    index.Order = QStringLiteral("A");
    // A column not found gives field id 0.
    EXPECT_EQ(IndexSegmentCellText(side_handles::side(0), index, 1), QStringLiteral("0"));
    // Size and order come from the segment itself, so a column that is not found leaves them
    // unaffected.
    EXPECT_EQ(IndexSegmentCellText(side_handles::side(0), index, 3), QStringLiteral("10"));
    EXPECT_EQ(IndexSegmentCellText(side_handles::side(0), index, 4), QStringLiteral("A"));
}

} // namespace
