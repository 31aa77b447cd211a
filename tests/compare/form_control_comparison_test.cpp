/*
 * Checks how the controls of a form are listed, turned into property rows and compared, using
 * small forms built in memory and stored in slots 0 and 1. Three comparisons are held against each
 * other: one over the control and property rows kept in the shared comparison store, one over the
 * whole control lists of a form, and one over two single control records. The first needs its
 * steps in order: fill the left and right control lines, add the property rows, then compare. The
 * other two are called on loaded sides without that preparation. The tests pin down where the
 * three disagree, for example on a colour number or an expression.
 */
#include "compare/form_control_comparison.h"
#include "first_slots.h"
#include "form_fixture.h"

using namespace compare;
using namespace compare_test;

namespace {

// The helpers give each of the three comparisons one call that answers true when the sides differ,
// so a test can set their answers side by side.
class FormControls : public FormFixture
{
protected:
    // Both sides built alike, then aChange applied to the right side's rows only.
    void sidesWithRightChange(const Build &aBoth, const Build &aChange)
    {
        // The lambda holds references to the parameters, so it must run before this method returns
        // and must not be stored.
        sides(aBoth, [&](SideBuilder &side) {
            aBoth(side);
            aChange(side);
        });
    }

    // The ones are program, task and form. The lists are read from the sides themselves, so no
    // fill is needed first.
    bool listsDiffer()
    {
        return CompareFormControlLists(model::SideInSlot(0), 1, 1, 1, model::SideInSlot(1), 1, 1,
                                       1);
    }

    // Fills the store anew each time, which also drops rows and marks of an earlier call. The true
    // asks for check-only: the comparison stops at the first difference and reports it, leaving
    // that row marked in the store.
    bool itemPropertiesDiffer()
    {
        FillFormControlsFromSide(0, model::SideInSlot(0), kProgram, kTask, 1);
        FillFormControlsFromSide(1, model::SideInSlot(1), kProgram, kTask, 1);
        AddFormControlPropertyRows(compare_test::FirstTwoSlots());
        return CompareFormItemProperties(true);
    }

    // Takes the record at the same position on both sides and does not pair by ISN, so it suits
    // only sides built in the same order. A position past the end throws.
    bool recordsDiffer(int aItem = 0)
    {
        return CompareFormControlRecords(model::SideInSlot(0), model::SideInSlot(1),
                                         slot(0).Display_Items.at(aItem),
                                         slot(1).Display_Items.at(aItem));
    }

    // Control lines have level 0 and show as "#", property rows show by name. "#:C" is thus a
    // marked control and "Y:" an unmarked row.
    static QStringList marks(const std::vector<TCompareFormItem> &aLines)
    {
        QStringList out;
        for (const TCompareFormItem &line : aLines)
            out.append((line.Level == 0 ? QStringLiteral("#") : line.PropName) + QLatin1Char(':')
                       + line.vMode);
        return out;
    }
};

// Two edits and a table with two columns on form 1.
void twoEditsAndATable(SideBuilder &side)
{
    // The tests reach these controls by position: 0 and 1 are the edits with ISN 11 and 12, 2 is
    // the table with ISN 13, and 3 and 4 are its columns with ISN 14 and 15. The columns belong to
    // the table through ISN_Father, not through their place in the list. Only the first edit has a
    // name, so only its rows start with "Control name".
    side.form(1, "Form", 100);
    side.control(1, 1, "CTRL_GUI0_EDIT", 11).Name = QStringLiteral("First");
    side.control(1, 2, "CTRL_GUI0_EDIT", 12);
    side.control(1, 3, "CTRL_GUI0_TABLE", 13);
    side.control(1, 4, "CTRL_GUI0_COLUMN", 14).ISN_Father = 13;
    side.control(1, 5, "CTRL_GUI0_COLUMN", 15).ISN_Father = 13;
}

} // namespace

// Runs one control per model name through the fill and compares the ISNs that remain. The model
// name decides most cases. A static also depends on its type and text: type 1 is left out with the
// text "Total" but kept without text, while type 2 is kept with its text.
TEST_F(FormControls, ControlLinesLeaveOutTablePartsGroupsLabelsSubformsAndTextStatics)
{
    // The name with U+017F tests true Unicode upper-casing: that letter becomes a plain S, the
    // name then contains SUBFORM, and the control is left out. The accented name contains none of
    // the words and is kept.
    struct Case
    {
        const char *model;
        int staticType;
        const char *text;
        bool kept;
    } const cases[] = {
        { "CTRL_GUI0_EDIT", 0, "", true },
        { "CTRL_GUI0_TABLE", 0, "", true },
        { "CTRL_GUI1_TABLE", 0, "", false },
        { "CTRL_GUI0_COLUMN", 0, "", false },
        { "CTRL_RICH_CLIENT_TABLE", 0, "", false },
        { "CTRL_GUI1_LINE", 0, "", false },
        { "CTRL_GUI0_STATIC", 1, "Total", false },
        { "CTRL_GUI0_STATIC", 1, "", true },
        { "CTRL_GUI1_STATIC", 0, "", false },
        { "CTRL_TEXT_STATIC", 2, "Box", true },
        { "CTRL_RICH_CLIENT_GROUP", 0, "", false },
        { "CTRL_WEB_CLIENT_LABEL", 0, "", false },
        { "CTRL_GUI0_SUBFORM", 0, "", false },
        { "CTRL_GUI0_PUSH_BUTTON", 0, "OK", true },
        // The words are looked for in the upper-cased name, whatever script the name is in.
        { "ctrl_gui0_group", 0, "", false },
        { "Ctrl_Web_Label", 0, "", false },
        { "CTRL_GUI0_\u017FUBFORM", 0, "", false },
        { "CTRL_\u00C9DIT", 0, "", true },
    };
    SideBuilder side;
    side.form(1, "Form", 100);
    std::vector<int> expected;
    int item = 0;
    for (const Case &c : cases) {
        ++item;
        // The ISN is derived from the case's place, so the third case has ISN 1003 and a failure
        // shows which model was wrongly kept or dropped.
        TDisplay_Item &control = side.control(1, item, c.model, 1000 + item);
        control.Static_Type = c.staticType;
        control.Text = QString::fromUtf8(c.text);
        if (c.kept)
            expected.push_back(1000 + item);
    }
    // Its form is not the one being filled, so 2099 must not turn up among the kept ISNs.
    side.control(2, 99, "CTRL_GUI0_EDIT", 2099); // another form of the task
    side.storeInto(0);

    FillFormControlsFromSide(0, model::SideInSlot(0), kProgram, kTask, 1);
    std::vector<int> kept;
    for (const TCompareFormItem &line : store().Left_FormItems) {
        kept.push_back(line.FlowISN);
        EXPECT_EQ(line.Level, 0);
        // IndexToData must lead back to the control's own record. With controls left out it is no
        // longer the line's position, so the two must not be mixed up.
        EXPECT_EQ(slot(0).Display_Items.at(line.IndexToData).v10_ID, line.FlowISN);
    }
    EXPECT_EQ(kept, expected);
    // Filling side 0 must leave the right list alone.
    EXPECT_TRUE(store().Right_FormItems.empty());
}

// A reference is shown by its number but compared by its ISN, because numbers can shift between
// two versions. The expression with number 3 and ISN 12 therefore gives "Modifiable=3/12". The
// help entry is stored as ISN 600 and shown as number 6.
TEST_F(FormControls, PropertyRowsShowReferencesAndCompareThemByIsn)
{
    SideBuilder side;
    side.form(1, "Form", 100);
    side.expression(3, 12);
    THelp help;
    help.Help_ID = 6;
    help.v10_ID = 600;
    SideBuilder::data().Help = { THelp {}, help };
    TDisplay_Item &control = side.control(1, 1, "CTRL_GUI0_EDIT", 11);
    // The negative value is shown as "N", where the positive one in Modifiable is taken as the ISN
    // of an expression.
    control.Allow_Parking = -2;
    control.Modifiable = 12;
    control.Color = 5;
    control.Data_Expr_ISN = 12;
    // A format of blanks gives no row, so none is expected below.
    control.Format = QStringLiteral("  ");
    side.controlProperty(1, 1, "HelpScreen", "600");
    side.controlProperty(1, 1, "Tooltip", "", 0); // no value, no expression: no row
    side.storeInto(0);

    const std::vector<TProp> rows
        = GetFormControlPropertyRows(model::SideInSlot(0), slot(0).Display_Items[0]);
    QStringList shown;
    // The part after the slash is the compare text, added only where the row says that it is
    // compared by it. "Y=1/" is a row without one.
    for (const TProp &row : rows)
        shown.append(row.PropName + QLatin1Char('=') + row.PropValue + QLatin1Char('/')
                     + (row.ComparePropValueForCompare ? row.PropValueForCompare : QString()));
    EXPECT_EQ(shown,
              (QStringList { "Allow Parking=N/", "Modifiable=3/12", "Color=/", "Y=1/", "X=1/",
                             "Width=10/", "Height=2/", "Data=12/12", "HelpScreen=6/" }));
}

// The entry has the value "Y" on both sides, with expression 20 against 21. A caller that needs to
// notice an expression change cannot rely on the property rows alone.
TEST_F(FormControls, PropertyRowsAndRecordsSeeAnExpressionChangeDifferently)
{
    // The control property rows compare an entry's value; the records also its expression.
    sides(
        [](SideBuilder &s) {
            twoEditsAndATable(s);
            s.controlProperty(1, 1, "Visible", "Y", 20);
        },
        [](SideBuilder &s) {
            twoEditsAndATable(s);
            s.controlProperty(1, 1, "Visible", "Y", 21);
        });
    EXPECT_FALSE(itemPropertiesDiffer());
    EXPECT_TRUE(recordsDiffer());
}

TEST_F(FormControls, AColourNumberCountsForTheListsButNotForTheControlRows)
{
    // Both sides have a colour, so both have a "Color" control row, of empty value.
    const auto coloured = [](int aColour) {
        // Position 1 is the second edit, which is why the record check below asks for item 1.
        return [aColour](SideBuilder &s) {
            twoEditsAndATable(s);
            s.data().Display_Items[1].Color = aColour;
        };
    };
    sides(coloured(4), coloured(7));
    EXPECT_FALSE(itemPropertiesDiffer());
    EXPECT_TRUE(listsDiffer());
    // The default item 0 is the first edit, which has no colour on either side and would show no
    // difference.
    EXPECT_TRUE(recordsDiffer(1));
}

TEST_F(FormControls, EachControlLineIsFollowedByItsOwnRowsAndARebuildReplacesThem)
{
    sides(twoEditsAndATable, twoEditsAndATable);
    FillFormControlsFromSide(0, model::SideInSlot(0), kProgram, kTask, 1);
    FillFormControlsFromSide(1, model::SideInSlot(1), kProgram, kTask, 1);
    // A control line whose record is not in the side keeps its line and has no rows.
    TCompareFormItem stray = store().Left_FormItems.front();
    // The index is one past the last record, the smallest that no longer points to a control.
    stray.IndexToData = int(slot(0).Display_Items.size());
    store().Left_FormItems.push_back(stray);

    // Each control line, then its rows as the control's own list gives them, in that order.
    const auto expectedLines = [&](const std::vector<TCompareFormItem> &aControls) {
        QStringList out;
        for (const TCompareFormItem &line : aControls) {
            out.append(QStringLiteral("#%1").arg(line.IndexToData));
            // The stray line has no record to read, so only its "#" line is expected.
            if (line.IndexToData >= int(slot(0).Display_Items.size()))
                continue;
            for (const TProp &row : GetFormControlPropertyRows(
                     model::SideInSlot(0), slot(0).Display_Items[std::size_t(line.IndexToData)]))
                out.append(QStringLiteral("%1@%2=%3")
                               .arg(row.PropName)
                               .arg(line.IndexToData)
                               .arg(row.PropValue));
        }
        return out;
    };
    // Writes the store's lines in the same notation, so that the two lists can be compared as they
    // are.
    const auto shownLines = [](const std::vector<TCompareFormItem> &aLines) {
        QStringList out;
        for (const TCompareFormItem &line : aLines)
            out.append(line.Level == 0 ? QStringLiteral("#%1").arg(line.IndexToData)
                                       : QStringLiteral("%1@%2=%3")
                                             .arg(line.PropName)
                                             .arg(line.IndexToData)
                                             .arg(line.PropValue));
        return out;
    };
    // Must be worked out before the rows are added: expectedLines takes each line it gets for a
    // control, and the store's list holds only control lines until then.
    const QStringList expected = expectedLines(store().Left_FormItems);
    // Makes sure that there are rows to expect at all; otherwise the comparison below would hold
    // for a list of bare control lines.
    ASSERT_GT(expected.size(), int(store().Left_FormItems.size()));

    AddFormControlPropertyRows(compare_test::FirstTwoSlots());
    EXPECT_EQ(shownLines(store().Left_FormItems), expected);
    // The stray control comes last and nothing follows it, which shows that it was kept without
    // rows.
    EXPECT_EQ(shownLines(store().Left_FormItems).last(),
              QStringLiteral("#%1").arg(stray.IndexToData));
    // Built again from lines that already carry rows: the old rows are dropped, not doubled.
    AddFormControlPropertyRows(compare_test::FirstTwoSlots());
    EXPECT_EQ(shownLines(store().Left_FormItems), expected);
    EXPECT_FALSE(store().Right_FormItems.empty());
}

// One changed name marks its row and the line of its control, on both sides. The first three lines
// are the control, the changed row and the next row, which is equal and stays unmarked.
TEST_F(FormControls, ChangedRowMarksBothRowsAndBothControlLines)
{
    sidesWithRightChange(twoEditsAndATable, [](SideBuilder &s) {
        s.data().Display_Items[0].Name = QStringLiteral("Renamed");
    });
    FillFormControlsFromSide(0, model::SideInSlot(0), kProgram, kTask, 1);
    FillFormControlsFromSide(1, model::SideInSlot(1), kProgram, kTask, 1);
    AddFormControlPropertyRows(compare_test::FirstTwoSlots());
    EXPECT_FALSE(CompareFormItemProperties(false)); // marking mode reports nothing
    const QStringList left = marks(store().Left_FormItems);
    const QStringList right = marks(store().Right_FormItems);
    EXPECT_EQ(left.mid(0, 3), (QStringList { "#:C", "Control name:C", "Y:" }));
    EXPECT_EQ(right.mid(0, 3), (QStringList { "#:C", "Control name:C", "Y:" }));
    // From the fourth line on nothing may be marked, so the change does not spill over to the
    // other controls.
    EXPECT_FALSE(left.mid(3).join(QLatin1Char(' ')).contains(QLatin1String(":C")));
    EXPECT_FALSE(right.mid(3).join(QLatin1Char(' ')).contains(QLatin1String(":C")));
}

// The second edit has ISN 12 on the left and 99 on the right, so neither has a partner. Only the
// left one is marked: a control found on the right alone gets no mark from this comparison.
TEST_F(FormControls, LeftControlWithoutPartnerMarksOnlyTheLeft)
{
    sides(twoEditsAndATable, [](SideBuilder &s) {
        twoEditsAndATable(s);
        s.data().Display_Items[1].v10_ID = 99;
    });
    EXPECT_TRUE(itemPropertiesDiffer());
    // The first row of the unpaired control stops the check.
    QStringList left = marks(store().Left_FormItems);
    // The unpaired edit has no name, so its first row is "Y". That row and its control line are
    // marked before the check stops.
    EXPECT_EQ(left.filter(QLatin1String(":C")), (QStringList { "#:C", "Y:C" }));

    // The check above left its marks in the store, so the lines are filled and built again before
    // the full marking run.
    FillFormControlsFromSide(0, model::SideInSlot(0), kProgram, kTask, 1);
    FillFormControlsFromSide(1, model::SideInSlot(1), kProgram, kTask, 1);
    AddFormControlPropertyRows(compare_test::FirstTwoSlots());
    EXPECT_FALSE(CompareFormItemProperties(false));
    for (const TCompareFormItem &line : store().Right_FormItems)
        EXPECT_TRUE(line.vMode.isEmpty()) << line.PropName.toStdString();
    left = marks(store().Left_FormItems);
    // Without the early stop, every row of the unpaired control is marked.
    EXPECT_EQ(left.filter(QLatin1String(":C")),
              (QStringList { "#:C", "Y:C", "X:C", "Width:C", "Height:C" }));
}

TEST_F(FormControls, ControlListsPairByIsnWhenTheOrderDiffers)
{
    // The same controls with the two edits and the two columns swapped. Each control keeps its
    // item number and its ISN, so only the order differs.
    const Build reversed = [](SideBuilder &s) {
        s.form(1, "Form", 100);
        s.control(1, 2, "CTRL_GUI0_EDIT", 12);
        s.control(1, 1, "CTRL_GUI0_EDIT", 11).Name = QStringLiteral("First");
        s.control(1, 3, "CTRL_GUI0_TABLE", 13);
        s.control(1, 5, "CTRL_GUI0_COLUMN", 15).ISN_Father = 13;
        s.control(1, 4, "CTRL_GUI0_COLUMN", 14).ISN_Father = 13;
    };
    sides(twoEditsAndATable, reversed);
    EXPECT_FALSE(listsDiffer());

    struct Case
    {
        const char *what;
        Build right;
        bool differ;
    } const cases[] = {
        { "one control fewer",
          [](SideBuilder &s) {
              twoEditsAndATable(s);
              // Drops the last control, the column with ISN 15.
              s.data().Display_Items.pop_back();
          },
          true },
        { "a control of another ISN",
          [](SideBuilder &s) {
              twoEditsAndATable(s);
              // The number of controls stays the same here, so the difference can be found only by
              // looking for the ISN.
              s.data().Display_Items[2].v10_ID = 77;
          },
          true },
        { "an event on one side only",
          [](SideBuilder &s) {
              twoEditsAndATable(s);
              s.trigger(1, 2, QLatin1Char('I'), "5");
          },
          true },
        { "a custom property",
          [](SideBuilder &s) {
              twoEditsAndATable(s);
              s.data().Display_Items[0].CustomProperties = { { QStringLiteral("P"), 1 } };
          },
          true },
    };
    for (const Case &c : cases) {
        resetAll();
        sides(twoEditsAndATable, c.right);
        EXPECT_EQ(listsDiffer(), c.differ) << c.what;
    }

    // Two forms without controls are equal; an empty list is not taken for a difference.
    resetAll();
    sides([](SideBuilder &s) { s.form(1, "Form", 100); },
          [](SideBuilder &s) { s.form(1, "Form", 100); });
    EXPECT_FALSE(listsDiffer()) << "no controls on either side";
}

// The cases with a repeated name show what this rule means. With Y, N against N, Y the first row
// meets both N and Y, so the lists differ although they hold the same values. Repeated names count
// as equal only when all their values agree.
TEST_F(FormControls, ControlListsMatchPropertiesByNameWhateverTheirOrder)
{
    // Each property row of a control is held against every row of its name on the other side.
    using Properties = std::vector<std::pair<const char *, const char *>>;
    struct Case
    {
        const char *what;
        Properties left;
        Properties right;
        bool differ;
    } const cases[] = {
        { "the same properties in another order",
          { { "Visible", "Y" }, { "Tooltip", "T" } },
          { { "Tooltip", "T" }, { "Visible", "Y" } },
          false },
        { "a value changed", { { "Visible", "Y" } }, { { "Visible", "N" } }, true },
        { "a property of another name, as many rows",
          { { "Visible", "Y" }, { "Tooltip", "T" } },
          { { "Visible", "Y" }, { "HelpScreen", "T" } },
          true },
        { "a name twice on both sides, alike",
          { { "Visible", "Y" }, { "Visible", "Y" } },
          { { "Visible", "Y" }, { "Visible", "Y" } },
          false },
        { "a name twice on both sides, its values swapped",
          { { "Visible", "Y" }, { "Visible", "N" } },
          { { "Visible", "N" }, { "Visible", "Y" } },
          true },
        { "a name twice on both sides, one of them changed on one side",
          { { "Visible", "Y" }, { "Visible", "Y" } },
          { { "Visible", "Y" }, { "Visible", "N" } },
          true },
        { "a name twice against two names",
          { { "Visible", "Y" }, { "Tooltip", "Y" } },
          { { "Visible", "Y" }, { "Visible", "Y" } },
          true },
    };
    for (const Case &c : cases) {
        resetAll();
        // The properties are copied into the builder, so it does not depend on the life of the
        // case row. They all go to the first edit, after the rest of the form is built.
        const auto withProperties = [](const Properties &aProperties) {
            return [aProperties](SideBuilder &s) {
                twoEditsAndATable(s);
                for (const auto &[name, value] : aProperties)
                    s.controlProperty(1, 1, name, value);
            };
        };
        sides(withProperties(c.left), withProperties(c.right));
        EXPECT_EQ(listsDiffer(), c.differ) << c.what;
    }
}

// Entries must be picked by form and control, not by position. The left side mixes two controls of
// form 1 with two of form 2, and each case rearranges or changes them.
TEST_F(FormControls, ControlListsTakeEachControlsOwnEntriesWhereverTheyLie)
{
    // The entries of a task's controls lie mixed in its range, with those of its other forms.
    struct Entry
    {
        int display;
        int item;
        const char *name; // a property's name, or null for a trigger
        const char *value; // the property's value, or the trigger
    };
    using Entries = std::vector<Entry>;
    // Control 1 of form 2 has a "Visible" too, with the value "X". Matching by item number and
    // name alone would confuse it with control 1 of form 1.
    const Entries left = {
        { 1, 1, "Visible", "Y" }, { 1, 2, "Visible", "N" }, { 2, 1, "Visible", "X" },
        { 1, 2, nullptr, "7" },   { 1, 1, "Tooltip", "T" }, { 2, 2, nullptr, "9" },
    };
    struct Case
    {
        const char *what;
        Entries right;
        bool differ;
    } const cases[] = {
        { "the same entries in another order",
          { { 1, 2, nullptr, "7" },
            { 2, 1, "Visible", "X" },
            { 1, 1, "Tooltip", "T" },
            { 1, 2, "Visible", "N" },
            { 2, 2, nullptr, "9" },
            { 1, 1, "Visible", "Y" } },
          false },
        { "two controls' values swapped",
          { { 1, 1, "Visible", "N" },
            { 1, 2, "Visible", "Y" },
            { 2, 1, "Visible", "X" },
            { 1, 2, nullptr, "7" },
            { 1, 1, "Tooltip", "T" },
            { 2, 2, nullptr, "9" } },
          true },
        { "a trigger moved to the other control",
          { { 1, 1, "Visible", "Y" },
            { 1, 2, "Visible", "N" },
            { 2, 1, "Visible", "X" },
            { 1, 1, nullptr, "7" },
            { 1, 1, "Tooltip", "T" },
            { 2, 2, nullptr, "9" } },
          true },
        { "only another form's entries changed",
          { { 1, 1, "Visible", "Y" },
            { 1, 2, "Visible", "N" },
            { 2, 1, "Visible", "Z" },
            { 1, 2, nullptr, "7" },
            { 1, 1, "Tooltip", "T" } },
          false },
    };
    // Adds two controls on form 2 with the item numbers 1 and 2, the same as the edits of form 1,
    // so the form is needed to tell their entries apart.
    const auto build = [](const Entries &aEntries) {
        return [aEntries](SideBuilder &s) {
            twoEditsAndATable(s);
            s.control(2, 1, "CTRL_GUI0_EDIT", 21);
            s.control(2, 2, "CTRL_GUI0_EDIT", 22);
            for (const Entry &e : aEntries) {
                // A null name makes the entry a trigger, and its value is then the trigger's text.
                if (e.name)
                    s.controlProperty(e.display, e.item, e.name, e.value);
                else
                    s.trigger(e.display, e.item, QLatin1Char('S'), e.value);
            }
        };
    };
    for (const Case &c : cases) {
        resetAll();
        sides(build(left), build(c.right));
        // Only form 1 is compared. In the last case "X" became "Z" and trigger 9 is gone, but both
        // belong to form 2, so the lists stay equal.
        EXPECT_EQ(listsDiffer(), c.differ) << c.what;
    }
}

// Program numbers may differ between two versions of the same program, so the list comparison
// looks up the ISN behind the number. Left number 2 and right number 3 both lead to ISN 500.
TEST_F(FormControls, SubformProgramIsComparedByItsIsn)
{
    // Program 2 on the left and program 3 on the right are the same program (ISN 500).
    const auto withSubform = [](int aProgramNumber) {
        return [aProgramNumber](SideBuilder &s) {
            // Four entries, so that positions 2 and 3 exist and each program lies at the position
            // equal to its number.
            s.data().Programs.resize(4);
            s.data().Programs[2].Program_ID = 2;
            s.data().Programs[3].Program_ID = 3;
            // Only the program that the control calls gets ISN 500; the other keeps its default,
            // so mixing up the two numbers would show as a difference.
            s.data().Programs[size_t(aProgramNumber)].v10_ID = 500;
            s.form(1, "Form", 100);
            TDisplay_Item &c = s.control(1, 1, "CTRL_GUI0_EDIT", 11);
            c.SubForm_Type = QLatin1Char('P');
            c.PrgTask_Num = aProgramNumber;
        };
    };
    sides(withSubform(2), withSubform(3));
    EXPECT_FALSE(listsDiffer());
    EXPECT_TRUE(recordsDiffer()) << "the records compare the number itself";
}

// Compares one control, named by its ISN, with one on the other side. Only the width of the second
// column differs, so the answer for the table shows whether its columns were looked at.
TEST_F(FormControls, OneControlAgainstAnotherTakesATableWithItsColumns)
{
    const Build columnChanged = [](SideBuilder &s) {
        twoEditsAndATable(s);
        s.data().Display_Items[4].Width = 30;
    };
    sides(twoEditsAndATable, columnChanged);
    TMergeConfig config;
    // With this on, the table stands for its columns too, and the column's width makes the table
    // differ.
    config.TableIsSingleControl = true;
    EXPECT_TRUE(CompareFormControls(model::SideInSlot(0), 1, 1, 1, 13, model::SideInSlot(1), 1, 1,
                                    1, 13, config));
    // With it off, the table is compared alone and is equal; the difference then shows only when
    // column 15 itself is asked for.
    config.TableIsSingleControl = false;
    EXPECT_FALSE(CompareFormControls(model::SideInSlot(0), 1, 1, 1, 13, model::SideInSlot(1), 1, 1,
                                     1, 13, config));
    EXPECT_TRUE(CompareFormControls(model::SideInSlot(0), 1, 1, 1, 15, model::SideInSlot(1), 1, 1,
                                    1, 15, config));
    EXPECT_FALSE(CompareFormControls(model::SideInSlot(0), 1, 1, 1, 11, model::SideInSlot(1), 1, 1,
                                     1, 11, config));
    // No control has ISN 404. A control missing on one side is a difference, but one missing on
    // both sides is not.
    EXPECT_TRUE(CompareFormControls(model::SideInSlot(0), 1, 1, 1, 11, model::SideInSlot(1), 1, 1,
                                    1, 404, config))
        << "one missing";
    EXPECT_FALSE(CompareFormControls(model::SideInSlot(0), 1, 1, 1, 404, model::SideInSlot(1), 1, 1,
                                     1, 404, config))
        << "both missing";

    // The children are found through ISN_Father and come in the order of the records, so the
    // second is column 15.
    const std::vector<TControlInfo> children
        = GetChildControlISNs(model::SideInSlot(0), slot(0).Display_Items[2]);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1].ISN, 15);
    // RecPointer points into the side's own control list and not to a copy, so it is good only
    // until that list is changed or loaded again.
    EXPECT_EQ(children[1].RecPointer, &slot(0).Display_Items[4]);

    resetAll();
    sides(twoEditsAndATable, [](SideBuilder &s) {
        twoEditsAndATable(s);
        // The column stays in the form but no longer belongs to the table, so the left table has
        // two children and the right one has one.
        s.data().Display_Items[4].ISN_Father = 0; // a column less under the table
    });
    EXPECT_TRUE(CompareChildControls(model::SideInSlot(0), model::SideInSlot(1),
                                     slot(0).Display_Items[2], slot(1).Display_Items[2]));
}

// Each case changes one part of the first edit, so a part that the record comparison left out
// would fail under its own name.
TEST_F(FormControls, ControlRecordsCompareEntriesAndEvents)
{
    struct Case
    {
        const char *what;
        Build right;
        bool differ;
    } const cases[] = {
        { "same control", twoEditsAndATable, false },
        { "one property entry against none",
          [](SideBuilder &s) {
              twoEditsAndATable(s);
              // The left control has no entry at all, so there is no value to compare with; the
              // missing partner is itself the difference.
              s.controlProperty(1, 1, "Visible", "N");
          },
          true },
        { "an event",
          [](SideBuilder &s) {
              twoEditsAndATable(s);
              s.trigger(1, 1, QLatin1Char('I'), "5");
          },
          true },
        { "a validator",
          [](SideBuilder &s) {
              twoEditsAndATable(s);
              s.data().Display_Items[0].CustomValidators = { { QStringLiteral("V"), 1, 2, {} } };
          },
          true },
        { "the .NET object",
          [](SideBuilder &s) {
              twoEditsAndATable(s);
              s.data().Display_Items[0].DotNetObject_v10_Parent_ID = 3;
          },
          true },
    };
    for (const Case &c : cases) {
        resetAll();
        sides(twoEditsAndATable, c.right);
        EXPECT_EQ(recordsDiffer(), c.differ) << c.what;
    }

    // Entries of the same ids in another order are equal; a value of another entry is not.
    const auto entries = [](const char *aFirst, const char *aSecond) {
        return [=](SideBuilder &s) {
            twoEditsAndATable(s);
            s.controlProperty(1, 1, aFirst, "1");
            s.controlProperty(1, 1, aSecond, "2");
            s.trigger(1, 1, QLatin1Char('U'), "3");
            s.trigger(1, 1, QLatin1Char('I'), "4");
        };
    };
    resetAll();
    sides(entries("Visible", "Enabled"), [&](SideBuilder &s) {
        entries("Visible", "Enabled")(s);
        // Swaps the two triggers on the right, so they have the same content in another order.
        std::swap(s.data().Display_Item_Triggers[0], s.data().Display_Item_Triggers[1]);
    });
    EXPECT_FALSE(recordsDiffer());
    resetAll();
    // Swapping the names swaps the values: Visible is 1 on the left and 2 on the right. Both sides
    // still hold the same names and the same values, so only a comparison entry by entry finds
    // this.
    sides(entries("Visible", "Enabled"), entries("Enabled", "Visible"));
    EXPECT_TRUE(recordsDiffer());
}

// Calls the comparers for custom properties, validators and arguments directly, without loading a
// side.
TEST_F(FormControls, ListComparers)
{
    const TCustomProperty a { QStringLiteral("A"), 1 };
    const TCustomProperty b { QStringLiteral("A"), 2 };
    EXPECT_FALSE(AreCustomPropertiesDifferent({}, {}));
    EXPECT_TRUE(AreCustomPropertiesDifferent({}, { a }));
    // The first entries agree and only the length differs, so a comparison that stopped at the
    // shorter list would miss it.
    EXPECT_TRUE(AreCustomPropertiesDifferent({ a }, { a, a }));
    EXPECT_FALSE(AreCustomPropertiesDifferent({ a, b }, { a, b }));
    EXPECT_TRUE(AreCustomPropertiesDifferent({ a, b }, { b, a })) << "compared by position";

    const TCustomValidator v { QStringLiteral("V"), 1, 2, QStringLiteral("Bad") };
    // The messages differ only in the case of one letter, and that must count as a difference.
    TCustomValidator message = v;
    message.ErrorMessage = QStringLiteral("bad");
    EXPECT_FALSE(AreCustomValidatorsDifferent({ v }, { v }));
    EXPECT_TRUE(AreCustomValidatorsDifferent({ v }, { message }));

    TArgument argument;
    argument.Name = QStringLiteral("X");
    // Compares a list of one argument with a list of its changed copy. The original is untouched,
    // so each check below tests one field alone.
    const auto changed = [&](auto aChange) {
        TArgument other = argument;
        aChange(other);
        return AreArgumentListsDifferent({ argument }, { other });
    };
    // The unchanged copy must be equal, or the checks that follow would prove nothing about their
    // fields.
    EXPECT_FALSE(changed([](TArgument &) {}));
    EXPECT_TRUE(changed([](TArgument &x) { x.Expression = 1; }));
    EXPECT_TRUE(changed([](TArgument &x) { x.v10_ParentID = 1; }));
    EXPECT_TRUE(changed([](TArgument &x) { x.v10_VariableID = 1; }));
    EXPECT_TRUE(changed([](TArgument &x) { x.Skip = true; }));
    EXPECT_TRUE(changed([](TArgument &x) { x.Name = QStringLiteral("Y"); }));
    EXPECT_FALSE(changed([](TArgument &x) { x.Arg_Var = QStringLiteral("B"); }))
        << "the letters are not compared";
}
