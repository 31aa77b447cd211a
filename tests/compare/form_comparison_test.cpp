/*
 * Builds small tasks in memory, loads them as the left and right working sides (slots 0 and 1) and
 * checks which forms, properties and tags get a mark. A test loads its sides, sets the compare
 * options, and reads the result as short "name:mark" strings, in which C is changed, D deleted and
 * A added. Comparing forms also compares the details of each pair and leaves the detail lists in
 * the shared comparison store, which one test reads to see how far the comparison went. Other
 * tests call the property and tag steps directly, with and without check-only.
 */
#include "compare/form_comparison.h"
#include "form_fixture.h"

using namespace compare;
using namespace compare_test;

namespace {

// Form 1 "Orders" (ISN 100) with a property, a tag and two edits.
void orderForm(SideBuilder &s)
{
    // The tests change these rows by position: the title is Display_Properties[0], the tag is
    // Tags_Table[0] and the first edit is Display_Items[0].
    s.form(1, "Orders", 100);
    s.formProperty(1, "Title", "Order entry");
    s.tag(1, "Total", 5);
    s.control(1, 1, "CTRL_GUI0_EDIT", 11);
    s.control(1, 2, "CTRL_GUI0_EDIT", 12);
}

// "Orders", then form 2 "Lines" (ISN 200) with one coloured edit.
void twoForms(SideBuilder &s)
{
    // The first form's rows come first, so the coloured edit of "Lines" is Display_Items[2] and
    // its form is Displays[1].
    orderForm(s);
    s.form(2, "Lines", 200);
    s.control(2, 3, "CTRL_GUI0_EDIT", 13).Color = 4;
}

// Makes a builder that runs the base and then the change, so the change can reach the base's rows
// by index. Both are captured by value because the builder is stored in case tables and runs
// later.
Build changed(Build aBase, std::function<void(SideBuilder &)> aChange)
{
    return [aBase, aChange](SideBuilder &s) {
        aBase(s);
        aChange(s);
    };
}

Build twoFormsAnd(std::function<void(SideBuilder &)> aChange)
{
    return changed(twoForms, std::move(aChange));
}

// Each helper compares slot 0 with slot 1 under the fixture's current options, so the sides must
// be loaded and the options set before it is called.
class FormComparison : public FormFixture
{
protected:
    // The properties (tags) of the first form of each working side, compared.
    ComparedRows<TFormProperty> comparedProperties(bool aCheckOnly = false)
    {
        // The 0 is the position of the form in the side's Displays, not its Display_ID.
        return CompareFormProperties(FillFormProperties(model::SideInSlot(0), 0),
                                     FillFormProperties(model::SideInSlot(1), 0), options,
                                     aCheckOnly);
    }
    ComparedRows<TCompareTag> comparedTags(bool aCheckOnly = false)
    {
        // The tag tests are built from the options at each call, so a change of cbShowChanged
        // between two calls takes effect.
        return CompareFormTags(FillFormTags(model::SideInSlot(0), 0),
                               FillFormTags(model::SideInSlot(1), 0), options,
                               SectionFormItemTests(options, workingSides()).tags, aCheckOnly);
    }

    static ComparedSides workingSides() { return { model::SideInSlot(0), model::SideInSlot(1) }; }

    // The forms of the task on both working sides, compared.
    ComparedRows<TForm_Array> comparedForms()
    {
        return CompareFormRows(TaskFormLines(model::SideInSlot(0), kProgram, kTask),
                               TaskFormLines(model::SideInSlot(1), kProgram, kTask), options,
                               workingSides());
    }

    // "name:mark" per line; a blank line shows as "-".
    static QStringList lines(const std::vector<TForm_Array> &aForms)
    {
        QStringList out;
        // An unmarked form ends in a bare colon, so "Orders:" means the form is there and has no
        // mark.
        for (const TForm_Array &form : aForms)
            out.append(form.BlankLine ? QStringLiteral("-") : form.FormName + ':' + form.vMode);
        return out;
    }

    static QStringList tagLines(const std::vector<TCompareTag> &aTags)
    {
        QStringList out;
        for (const TCompareTag &tag : aTags)
            out.append(tag.BlankLine ? QStringLiteral("-") : tag.Tag_Name + ':' + tag.vMode);
        return out;
    }

    // Property rows are listed without a sign for blank lines: a property found on one side only
    // is marked there and gets no line opposite.
    static QStringList propertyMarks(const std::vector<TFormProperty> &aRows)
    {
        QStringList out;
        for (const TFormProperty &row : aRows)
            out.append(row.PropName + ':' + row.vMode);
        return out;
    }
};

} // namespace

// The left side checks how the fields of a form line are filled, the right that a subtask's form
// is not counted as its parent's.
TEST_F(FormComparison, FormLinesOfOneTask)
{
    sides(
        [](SideBuilder &s) {
            twoForms(s);
            s.data().Displays[0].DClass = 3;
        },
        [](SideBuilder &s) {
            TTask other;
            other.Program_ID = kProgram;
            other.Task_ID = 2;
            // Task 2 hangs under the task being listed, so a search that went down into subtasks
            // would find its form.
            other.UpTask_ID = kTask;
            s.data().Tasks.push_back(other);
            // The builder adds the form to its usual task, and the form is then moved to task 2.
            s.form(1, "Elsewhere", 900).Task_ID = 2;
        });
    const std::vector<TForm_Array> left = TaskFormLines(model::SideInSlot(0), kProgram, kTask);
    ASSERT_EQ(left.size(), 2u);
    const TForm_Array &second = left[1];
    // FormIndex counts from 1 and IndexToData from 0: the second form has FormIndex 2 and lies at
    // Displays[1].
    EXPECT_EQ(second.FormIndex, 2);
    EXPECT_EQ(second.Display_ID, 2);
    EXPECT_EQ(second.FormName, "Lines");
    EXPECT_EQ(second.FlowISN, 200);
    EXPECT_EQ(second.IndexToData, 1);
    EXPECT_EQ(left[0].FormClass, "3");
    EXPECT_FALSE(left[0].TaskName.isEmpty());
    EXPECT_TRUE(TaskFormLines(model::SideInSlot(1), kProgram, kTask).empty())
        << "the form of task 2 is not task 1's";
}

TEST_F(FormComparison, EqualTasksGiveNoMarks)
{
    sides(twoForms, twoForms);
    const ComparedRows<TForm_Array> forms = comparedForms();
    EXPECT_FALSE(forms.marked);
    EXPECT_EQ(lines(forms.left), (QStringList { "Orders:", "Lines:" }));
    EXPECT_EQ(lines(forms.right), (QStringList { "Orders:", "Lines:" }));
    EXPECT_FALSE(forms.left[0].HasChangedDetails);
}

// The renamed form keeps ISN 100 but is paired by name, so "Orders" and "Sales" first count as one
// deleted and one added form. With "Changed" on, the equal ISN turns both marks into C, while the
// two lines still stand apart, each opposite a blank.
TEST_F(FormComparison, RenamedFormComparedByName)
{
    const Build renamed
        = twoFormsAnd([](SideBuilder &s) { s.data().Displays[0].Name = QStringLiteral("Sales"); });
    options.cbCompareWithISN = false;

    struct Case
    {
        const char *what;
        bool showChanged;
        QStringList left;
        QStringList right;
    } const cases[] = {
        // The added line stands above the deleted one, each opposite a blank line.
        { "same ISN, forms unequal: one changed pair",
          true,
          { "-", "Orders:C", "Lines:" },
          { "Sales:C", "-", "Lines:" } },
        { "\"Changed\" off: stays deleted and added",
          false,
          { "-", "Orders:D", "Lines:" },
          { "Sales:A", "-", "Lines:" } },
    };
    // Declared outside the loop because the colour checks below read the result of the last case,
    // the one with "Changed" off.
    ComparedRows<TForm_Array> forms;
    for (const Case &c : cases) {
        resetAll();
        sides(twoForms, renamed);
        options.cbShowChanged = c.showChanged;
        forms = comparedForms();
        EXPECT_TRUE(forms.marked) << c.what;
        EXPECT_EQ(lines(forms.left), c.left) << c.what;
        EXPECT_EQ(lines(forms.right), c.right) << c.what;
    }

    // The blank line opposite the deleted form takes the colour of "D".
    EXPECT_EQ(forms.right[1].LineBGColor, static_cast<RgbColor>(options.DeletedColor));
    // In the same way, the blank line opposite the added form takes the colour of "A".
    EXPECT_EQ(forms.left[0].LineBGColor, static_cast<RgbColor>(options.AddedColor));
}

// Paired by ISN, the two names share one line and no blanks appear. The new name is a difference
// of the form line itself, so it is marked only while "Changed" is on.
TEST_F(FormComparison, RenamedFormComparedByIsnIsOnePair)
{
    sides(twoForms,
          twoFormsAnd([](SideBuilder &s) { s.data().Displays[0].Name = QStringLiteral("Sales"); }));
    options.cbShowChanged = false;
    const ComparedRows<TForm_Array> unmarked = comparedForms();
    EXPECT_FALSE(unmarked.marked);
    EXPECT_EQ(lines(unmarked.right), (QStringList { "Sales:", "Lines:" }));

    options.cbShowChanged = true;
    const ComparedRows<TForm_Array> changed = comparedForms();
    EXPECT_TRUE(changed.marked);
    EXPECT_EQ(lines(changed.right), (QStringList { "Sales:C", "Lines:" }));
    // The mark comes from the name alone; the properties, tags and controls of the pair are equal.
    EXPECT_FALSE(changed.right[0].HasChangedDetails);
}

// A pair's details are compared in the order properties, tags, controls, and the first list that
// differs ends the work. Each case therefore also changes the later lists, to show that they are
// not reached: with a changed title the tag list stays empty, although the tag and a control
// differ too.
TEST_F(FormComparison, DetailsStopAtTheFirstThatDiffers)
{
    options.cbShowChanged = false; // only the details can mark
    // What the property, tag and control lists hold afterwards shows how far the pair went.
    struct Case
    {
        const char *what;
        Build right;
        bool tagsCompared;
        bool controlsCompared;
    } const cases[] = {
        { "a property",
          changed(orderForm,
                  [](SideBuilder &s) {
                      s.data().Display_Properties[0].Value = QStringLiteral("Orders");
                      s.data().Tags_Table[0].Tag_Name = QStringLiteral("Sum");
                      s.data().Display_Items[0].Left = 40;
                  }),
          false, false },
        { "a tag",
          changed(orderForm,
                  [](SideBuilder &s) {
                      s.data().Tags_Table[0].Tag_Name = QStringLiteral("Sum");
                      s.data().Display_Items[0].Left = 40;
                  }),
          true, false },
        { "a control",
          changed(orderForm, [](SideBuilder &s) { s.data().Display_Items[0].Left = 40; }), true,
          true },
    };
    for (const Case &c : cases) {
        // The store must be emptied before each case, or tag and control lists left by the
        // previous one would look as if this pair had filled them.
        resetAll();
        sides(orderForm, c.right);
        const ComparedRows<TForm_Array> forms = comparedForms();
        EXPECT_TRUE(forms.marked) << c.what;
        EXPECT_EQ(lines(forms.left), (QStringList { "Orders:C" })) << c.what;
        EXPECT_EQ(lines(forms.right), (QStringList { "Orders:C" })) << c.what;
        EXPECT_TRUE(forms.left[0].HasChangedDetails) << c.what;
        EXPECT_TRUE(forms.right[0].HasChangedDetails) << c.what;
        // A list in the store is filled only when its step is reached, so an empty list means that
        // the comparison stopped earlier.
        EXPECT_EQ(!store().Left_FormTags.empty(), c.tagsCompared) << c.what;
        EXPECT_EQ(!store().Left_FormItems.empty(), c.controlsCompared) << c.what;
    }
}

// None of these differences counts as a changed detail, so the mark on "Lines" follows the
// "Changed" option alone: C when it is on, nothing when it is off.
TEST_F(FormComparison, WithChangedOffOnlyTheDetailsMark)
{
    struct Case
    {
        const char *what;
        Build right;
    } const cases[] = {
        { "the form class", twoFormsAnd([](SideBuilder &s) { s.data().Displays[1].DClass = 9; }) },
        { "the empty-form flag",
          twoFormsAnd([](SideBuilder &s) { s.data().Displays[1].EmptyForm = true; }) },
        // A colour number differs in the control list, never in the control rows.
        { "a control's colour number",
          twoFormsAnd([](SideBuilder &s) { s.data().Display_Items[2].Color = 7; }) },
    };
    for (const Case &c : cases) {
        // Each case runs with the option off and on, from freshly loaded sides, so marks of the
        // first run cannot be taken for those of the second.
        for (const bool showChanged : { false, true }) {
            resetAll();
            sides(twoForms, c.right);
            options.cbShowChanged = showChanged;
            const ComparedRows<TForm_Array> forms = comparedForms();
            EXPECT_EQ(forms.marked, showChanged) << c.what;
            EXPECT_EQ(lines(forms.right),
                      (QStringList { "Orders:", showChanged ? "Lines:C" : "Lines:" }))
                << c.what;
            EXPECT_FALSE(forms.right[1].HasChangedDetails) << c.what;
        }
    }
}

// "Title" has a partner and differs in value, "Wallpaper" exists only on the left and "Help" only
// on the right. All of them get C, not D or A.
TEST_F(FormComparison, PropertiesArePairedByName)
{
    sides(
        [](SideBuilder &s) {
            s.form(1, "Orders", 100);
            s.formProperty(1, "Title", "Orders");
            s.formProperty(1, "Wallpaper", "bg.png");
            s.formProperty(1, "Empty", "", 0); // no value, no expression: no row
            s.data().Displays[0].CustomProperties = { { QStringLiteral("P"), 4 } };
        },
        [](SideBuilder &s) {
            s.form(1, "Orders", 100);
            s.formProperty(1, "Title", "Sales");
            // This entry has no value but does have an expression, which is enough to give it a
            // row.
            s.formProperty(1, "Help", "", 12);
            s.data().Displays[0].CustomProperties = { { QStringLiteral("P"), 4 } };
        });
    const ComparedRows<TFormProperty> rows = comparedProperties();
    EXPECT_TRUE(rows.marked);
    // A property of one side only is marked on that side; a changed value on both.
    EXPECT_EQ(propertyMarks(rows.left),
              (QStringList { "Title:C", "Wallpaper:C", "Custom Properties:" }));
    EXPECT_EQ(propertyMarks(rows.right),
              (QStringList { "Title:C", "Help:C", "Custom Properties:" }));
    // Row 1 is "Wallpaper", which has no partner, yet it takes the colour of a changed row.
    EXPECT_EQ(rows.left[1].LineBGColor, static_cast<RgbColor>(options.ChangedColor));
    // The compare text of the custom properties joins name and number, here "P" and 4.
    EXPECT_EQ(rows.right[2].PropValueForCompare, "P4");

    // The same sides are compared again in check-only mode: "Title" is marked and ends the run, so
    // "Wallpaper", marked in the full run above, stays unmarked.
    const ComparedRows<TFormProperty> checked = comparedProperties(true);
    EXPECT_TRUE(checked.marked);
    EXPECT_EQ(propertyMarks(checked.left),
              (QStringList { "Title:C", "Wallpaper:", "Custom Properties:" }))
        << "check-only stops at the first difference, which stays marked";
}

// Custom properties and context variables each make one row for the whole list. The custom lists
// give "P4" against "P5" and differ; the context lists hold one default entry each and are equal.
TEST_F(FormComparison, CompositeRowsCompareByTheirCompareText)
{
    sides(
        [](SideBuilder &s) {
            s.form(1, "Orders", 100);
            s.data().Displays[0].CustomProperties = { { QStringLiteral("P"), 4 } };
            s.data().Displays[0].ContextVariables = { TContextVariable {} };
        },
        [](SideBuilder &s) {
            s.form(1, "Orders", 100);
            s.data().Displays[0].CustomProperties = { { QStringLiteral("P"), 5 } };
            s.data().Displays[0].ContextVariables = { TContextVariable {} };
        });
    const ComparedRows<TFormProperty> rows = comparedProperties();
    EXPECT_TRUE(rows.marked);
    EXPECT_EQ(propertyMarks(rows.right),
              (QStringList { "Custom Properties:C", "Context Variables:" }));
}

// Each slot gets a form with its own title, so a fill that read a fixed slot, or the last one
// stored, would return the wrong text.
TEST_F(FormComparison, FillsReadTheSideHandedToThem)
{
    // Puts the same text into the title property and the tag name, so both fills can be checked
    // against one string.
    const auto titled = [](const char *aTitle) {
        return [aTitle](SideBuilder &s) {
            s.form(1, "Orders", 100);
            s.formProperty(1, "Title", aTitle);
            s.tag(1, aTitle, 5);
        };
    };
    struct Slot
    {
        int slot;
        const char *title;
    } const filled[] = { { 0, "working left" },
                         { 1, "working right" },
                         { 300, "source" },
                         { 301, "target" },
                         { 302, "ancestor" } };
    // All five slots are stored before any is read; reading each right after storing it would not
    // show a mix-up between slots.
    for (const Slot &s : filled) {
        SideBuilder side;
        titled(s.title)(side);
        side.storeInto(s.slot);
    }
    for (const Slot &s : filled) {
        const std::vector<TFormProperty> properties
            = FillFormProperties(model::SideInSlot(s.slot), 0);
        ASSERT_EQ(properties.size(), 1u) << s.title;
        EXPECT_EQ(properties[0].PropValue, s.title);
        EXPECT_EQ(FillFormTags(model::SideInSlot(s.slot), 0).at(0).Tag_Name, s.title);
    }

    // A side without the form, or with an index beyond its forms, gives nothing.
    EXPECT_TRUE(FillFormTags(model::SideInSlot(300), -1).empty());
    EXPECT_TRUE(FillFormTags(model::SideInSlot(302), 5).empty());
    EXPECT_TRUE(FillFormProperties(model::SideInSlot(302), -1).empty());
    EXPECT_TRUE(FillFormProperties(model::SideRef {}, 0).empty()) << "a side that is not loaded";
}

// "Total" pairs on both sides and differs only in N8 against N10, so its mark depends on
// "Changed". "Count" has a name expression on the right only, so the two are different tags: one
// added and one deleted, each opposite a blank line, with the added one on top.
TEST_F(FormComparison, TagsKeyedByNameAndNameExpression)
{
    sides(
        [](SideBuilder &s) {
            s.form(1, "Orders", 100);
            s.tag(1, "Total", 5, "N8");
            s.tag(1, "Count", 6);
        },
        [](SideBuilder &s) {
            s.form(1, "Orders", 100);
            s.tag(1, "Total", 5, "N10");
            s.tag(1, "Count", 7).Tag_Name_Exp = 3; // another tag: the name expression keys it
        });
    for (const bool showChanged : { false, true }) {
        options.cbShowChanged = showChanged;
        const ComparedRows<TCompareTag> tags = comparedTags();
        // True even with "Changed" off, because the added and the deleted "Count" are marked
        // regardless of that option.
        EXPECT_TRUE(tags.marked);
        const QString total = showChanged ? "Total:C" : "Total:";
        EXPECT_EQ(tagLines(tags.left), (QStringList { total, "-", "Count:D" }));
        EXPECT_EQ(tagLines(tags.right), (QStringList { total, "Count:A", "-" }));
    }
    // A full comparison gives three lines a side, one of them blank. Check-only reports the
    // difference without putting blank lines in.
    const ComparedRows<TCompareTag> checked = comparedTags(true);
    EXPECT_TRUE(checked.marked);
    EXPECT_EQ(checked.left.size(), 2u) << "check-only leaves the lists as they were";
}
