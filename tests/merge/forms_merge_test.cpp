// The merge of one form: its properties by name (with the filter of values not worth merging),
// its controls by ISN and variable with a table and its columns as one control, and the real
// programs of the corpus merged form by form.
#include "compare/comparison_store.h"
#include "fresh_state.h"
#include "merge/forms_merge.h"
#include "merge/merge_store.h"
#include "merge/result_lines.h"
#include "merge/task_merge.h"
#include "model/project_store.h"
#include "tools/side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

using namespace merge;
using namespace records;

namespace {

// These are the marks the merge leaves in vMode and that the tests look for: "CC" on a row where
// the branches conflict and "A" on an added line. The plain change "C" and the deletion "D" are
// spelled out where they are expected.
const QString kConflict = QStringLiteral("CC");
const QString kAdded = QStringLiteral("A");

// Where a line of the merged arrays landed: the first row of the ISN or property name, -1 when
// none.
int rowWithFlowISN(int aISN, const MrgLines &aLines)
{
    // BlankLine is not looked at here, so a filler that still carries the ISN is found like a live
    // line. A caller that needs a live control has to check BlankLine on the row it gets back.
    for (std::size_t i = 0; i < aLines.size(); ++i)
        if (aLines[i].FlowISN == aISN)
            return int(i);
    // Row 0 is a valid result, hence -1 for none; callers assert that the row is at least 0 before
    // they index an array with it.
    return -1;
}

// Like the search by ISN, this also finds the filler of a removed property as long as the filler
// keeps its PropName, and the removal cases below depend on that.
int rowWithPropertyName(const QString &aName, const MrgLines &aLines)
{
    for (std::size_t i = 0; i < aLines.size(); ++i)
        if (aLines[i].FormProperty()->PropName == aName)
            return int(i);
    return -1;
}

// The record behind FormProperty() is written through edit() and read through the arrow, as in the
// two searches above. Expression 0 stands for a property without an expression.
TMrgCommon formProperty(const QString &aName, const QString &aValue, int aExpression = 0)
{
    TMrgCommon line;
    line.FormProperty().edit().PropName = aName;
    line.FormProperty().edit().PropValue = aValue;
    line.FormProperty().edit().Expression = aExpression;
    return line;
}

// The elements of an initializer list are const, so the lines are copied into the array one by
// one.
MrgLines linesOf(std::initializer_list<TMrgCommon> aLines)
{
    MrgLines lines;
    for (const TMrgCommon &line : aLines)
        lines.rows().push_back(line);
    return lines;
}

// Looks at the line's own vMode, not at the marks in LeftSideCompare and RightSideCompare. Base
// and Result are marked separately, so a test that cares about both asks twice.
bool hasConflict(const MrgLines &aLines)
{
    for (const TMrgCommon &line : aLines)
        if (line.vMode == kConflict)
            return true;
    return false;
}

// Between the runs of one test: the merge, the loaded sides and the comparison go.
void resetAll()
{
    // gtest builds the fixture once per test, not once per case, so a test that loops over several
    // cases calls this at the head of each round. Otherwise a case would start from the merge and
    // the loaded sides of the one before it.
    mergeState().reset();
    model::ResetModel();
    compare::comparisonStore().reset();
}

// ---- form properties on hand-made lines ----------------------------------------------------

TEST(FormPropertiesMerge, OnlyValuesWorthMergingAreKept)
{
    // What the table pins down: an expression keeps a property even when its value is empty, and
    // "-1" is kept while "0", an empty value, "-2" and "-7" are dropped. A blank line goes
    // whatever its value is, as "5" shows by appearing once kept and once dropped.
    const struct
    {
        const char *value;
        int expression;
        bool blank;
        bool kept;
    } cases[] = {
        { "-1", 0, false, true }, { "5", 0, false, true },   { "Main", 0, false, true },
        { "", 3, false, true },   { "0", 0, false, false },  { "-2", 0, false, false },
        { "", 0, false, false },  { "-7", 0, false, false }, { "5", 0, true, false },
    };
    // The filter works on the array in place, and with one line in it a size of 1 or 0 tells
    // whether that line was kept.
    for (const auto &c : cases) {
        TMrgCommon line = formProperty("P", c.value, c.expression);
        line.BlankLine = c.blank;
        MrgLines lines = linesOf({ line });
        FilterFormProperties(lines);
        EXPECT_EQ(lines.size() == 1, c.kept)
            << "value '" << c.value << "' expression " << c.expression << " blank " << c.blank;
    }
}

// Runs the two steps of the property merge on hand-made arrays: marking, which lines up Left,
// Right and Base by property name and marks the rows, and building the Result from the marked
// arrays. Left is the source branch and Right the target. For each combination of values the test
// checks the mark and side on the ancestor's row, then the line that reaches the Result.
TEST(FormPropertiesMerge, BranchesAreMarkedByPropertyNameAndCombined)
{
    using V = std::optional<const char *>;
    // An empty optional means that the side does not have the property at all, which is something
    // other than having it with an empty value.
    const V none;
    const struct
    {
        const char *name;
        V base, left, right;
        const char *baseMark;
        // Where both branches did the same thing one of them is still named: the target for an
        // equal change (5 to 6 on both gives csRight), the source for an equal addition or a
        // removal on both (csLeft). csBoth is kept for conflicts.
        TChangeSide side;
        // The Result line of the property: its value, or none for a filler (removed).
        V result;
    } cases[] = {
        { "unchanged", "5", "5", "5", "", csNone, "5" },
        { "changed on the source branch", "5", "6", "5", "C", csLeft, "6" },
        { "changed on the target branch", "5", "5", "7", "C", csRight, "7" },
        { "the same change on both", "5", "6", "6", "C", csRight, "6" },
        { "different changes", "5", "6", "7", "CC", csBoth, "5" },
        { "added on both with one value", none, "6", "6", "C", csLeft, "6" },
        { "added on both with two values", none, "6", "7", "CC", csBoth, "6" },
        { "added on the target branch", none, none, "7", "A", csRight, "7" },
        // A removal (or a reset to a value that is not merged, which the filter drops) is
        // taken: the Result holds a filler, so the writer deletes the property.
        { "removed on the source branch", "5", none, "5", "D", csLeft, none },
        { "removed on the target branch", "5", "5", none, "D", csRight, none },
        { "removed on both", "5", none, none, "D", csLeft, none },
        { "removed against a change", "5", none, "7", "CC", csBoth, "5" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MrgLines base, left, right;
        // A second property that nobody touched keeps the arrays from being trivial.
        for (MrgLines *lines : { &base, &left, &right })
            lines->rows().push_back(formProperty("Width", "640"));
        // A side without the property gets no line at all, not a blank one, so the marking has to
        // make the missing rows itself. In "added on the target branch" just Right holds Color
        // here, and yet a Color row must be found in Base after the marking.
        if (c.base)
            base.rows().push_back(formProperty("Color", *c.base));
        if (c.left)
            left.rows().push_back(formProperty("Color", *c.left));
        if (c.right)
            right.rows().push_back(formProperty("Color", *c.right));

        // The marking changes the arrays it is given, and the Result is then built from those same
        // arrays, so the two calls cannot change places.
        MarkFormPropertiesChanges(left, right, base);
        const int b = rowWithPropertyName("Color", base);
        ASSERT_GE(b, 0);
        EXPECT_EQ(base[b].vMode, QString::fromLatin1(c.baseMark));
        EXPECT_EQ(base[b].ChangeSide, c.side);

        // The Result is looked up by name once more instead of reusing the row b, so this test
        // does not depend on the two arrays having the same order.
        const MrgLines result = BuildMergedFormPropertyResult(left, right, base);
        const int r = rowWithPropertyName("Color", result);
        ASSERT_GE(r, 0);
        // Even a removed property must have a row of its name in the Result. What tells it from a
        // kept one is BlankLine, which is expected exactly where the table gives no result.
        EXPECT_EQ(result[r].BlankLine, !c.result);
        // A value is compared just where one branch's value was settled on. For a conflict the
        // test asks for a line that is not blank and carries the conflict mark, and leaves open
        // which value it shows.
        if (c.result && c.side != csBoth)
            EXPECT_EQ(result[r].FormProperty()->PropValue, QString::fromLatin1(*c.result));
        // The filler also says whose removal was taken. With "removed on both" the side is csLeft,
        // so tlLeft is expected.
        if (!c.result)
            EXPECT_EQ(result[r].TakeLine, c.side == csLeft ? tlLeft : tlRight);
        EXPECT_EQ(hasConflict(result), c.side == csBoth);
        // Width is 640 on all three sides, so whatever happens to Color it must come through
        // unmarked and not blank. It also means that a conflict found in the Result can come from
        // Color alone.
        const int w = rowWithPropertyName("Width", result);
        ASSERT_GE(w, 0);
        EXPECT_TRUE(result[w].vMode.isEmpty());
        EXPECT_FALSE(result[w].BlankLine);
    }
}

// ---- controls and whole forms on a small program -------------------------------------------

class FormsMergeTest : public FreshStateTest
{
protected:
    // A copy of the ancestor fixture, its form changed by aEdit.
    QString variant(const std::function<void(pugi::xml_node aForm)> &aEdit = {})
    {
        // The fixture is read from disk again on every call, so the edits of one variant do not
        // reach the next. Without an edit the result is a plain copy of the ancestor. An empty
        // path means that loading or saving failed, and load() asserts on it.
        pugi::xml_document doc;
        const QString base = QDir(VELTRANE_FIXTURES_DIR).filePath("forms_merge/base.xml");
        if (!doc.load_file(base.toUtf8().constData()))
            return {};
        // find_node walks depth first and stops at the first match, so the edits are applied to
        // the first form in the file.
        pugi::xml_node form = doc.find_node(
            [](pugi::xml_node n) { return QLatin1String(n.name()) == QLatin1String("FormEntry"); });
        if (aEdit)
            aEdit(form);
        // The counter gives each copy a name of its own (1.xml, 2.xml and so on), because the
        // three versions of one load() have to exist side by side. The number says nothing about
        // the side: C++ leaves the order open in which the arguments of load() are evaluated.
        const QString path = dir.filePath(QString::number(++copies) + ".xml");
        return doc.save_file(path.toUtf8().constData()) ? path : QString();
    }

    // Searches the form's direct children. That finds columns as well, since a column stands
    // beside its table and not inside it. An id that is not there gives pugixml's null node.
    static pugi::xml_node control(pugi::xml_node aForm, int aISN)
    {
        return aForm.find_child_by_attribute("Control", "id", QByteArray::number(aISN).constData());
    }

    // Changes a property that is already in the list. On a missing node or attribute pugixml's
    // set_value does nothing, so a test that needs a new property appends it itself, as the Format
    // property further down.
    static void setProperty(pugi::xml_node aControl, const char *aName, const char *aValue)
    {
        aControl.child("PropertyList").child(aName).attribute("val").set_value(aValue);
    }

    // The control gets the least the tests need: a model, an X position and, if wanted, a variable
    // and a parent. Passing 0 for the variable or the parent leaves that part out of the XML.
    static void addControl(pugi::xml_node aForm, int aISN, const char *aModel, int aVariable,
                           int aParent = 0)
    {
        pugi::xml_node c = aForm.append_child("Control");
        // A column belongs to its table through this attribute and not by nesting, so a table and
        // its columns are removed and added as separate children of the form.
        if (aParent > 0)
            c.append_attribute("ISN_FATHER") = aParent;
        c.append_attribute("id") = aISN;
        pugi::xml_node list = c.append_child("PropertyList");
        list.append_attribute("model") = aModel;
        pugi::xml_node x = list.append_child("X");
        x.append_attribute("id") = 21;
        // The position follows from the ISN (control 10 stands at 50, control 11 at 55), so two
        // branches that add the same ISN with the same model get equal controls without further
        // care. The test of an addition made on both branches depends on this.
        x.append_attribute("val") = 5 * aISN;
        if (aVariable > 0) {
            pugi::xml_node data = list.append_child("Data");
            data.append_attribute("FieldID") = aVariable;
            data.append_attribute("id") = 43;
        }
    }

    // Loads the three versions and lays out the one form's line on each side that has it.
    void load(const QString &aSource, const QString &aTarget, const QString &aAncestor)
    {
        // The slot decides the side: 300 is the source branch and becomes Left, 301 is the target
        // and becomes Right, 302 is the ancestor and becomes Base. The same numbers are used
        // wherever a test calls the merge with a slot.
        const struct
        {
            const QString &file;
            int slot;
        } inputs[] = { { aSource, 300 }, { aTarget, 301 }, { aAncestor, 302 } };
        for (const auto &input : inputs) {
            ASSERT_FALSE(input.file.isEmpty());
            ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(input.file, input.slot).ok);
        }
        // Done after the loading, so that slots 0 to 309 exist whatever size the loader left
        // behind. The three loaded slots lie below 310 and keep their contents.
        model::projectStore().Comp_Data.resize(310);
        // The reference leads into the working set itself, so these assignments are the input that
        // mergeForm() reads. No merge of the task's form list has run before it.
        SectionArrays &forms = *WorkingSet(sForms);
        forms.Left = formLines(300);
        forms.Right = formLines(301);
        forms.Base = formLines(302);
    }

    // One line for each form of the slot. FlowISN takes the form's v10_ID, while the Display_ID
    // goes into the Form() record and IndexToData holds the position in Displays; the three
    // numbers need not agree.
    static MrgLines formLines(int aSlot)
    {
        MrgLines lines;
        const model::TComp_Data *side = model::sideData(aSlot);
        // The null check sits in the loop condition, so a slot without data gives an empty array
        // instead of a crash.
        for (int i = 0; side && i < static_cast<int>(side->Displays.size()); ++i) {
            const TDisplay &form = side->Displays[i];
            TMrgCommon line;
            line.Program_ID = form.Program_ID;
            line.Task_ID = form.Task_ID;
            line.IndexToData = i;
            line.FlowISN = form.v10_ID;
            line.Form().edit().Display_ID = form.Display_ID;
            lines.rows().push_back(line);
        }
        return lines;
    }

    // As the task merge does: the form's details compared, then the merger called.
    void mergeForm(int aRow = 0)
    {
        const SectionArrays &forms = *WorkingSet(sForms);
        TaskFormRequest request;
        request.Details = CompareFormDetails(FormsMergeContext().Options, aRow, 0);
        const auto side = [](const MrgLines &aLines) {
            TaskFormRequest::Side s;
            s.Program = aLines[0].Program_ID;
            s.TaskID = aLines[0].Task_ID;
            s.DisplayID = aLines[0].Form()->Display_ID;
            s.Missing = aLines[0].BlankLine;
            return s;
        };
        request.Left = side(forms.Left);
        request.Right = side(forms.Right);
        request.Base = side(forms.Base);
        request.Row = aRow;
        MakeTaskFormMerger(FormsMergeContext())(request);
    }

    // The working set is fetched anew on each call. Reading it makes sense once mergeForm() has
    // run, since that call fills the control and the property arrays.
    static const SectionArrays &items() { return *WorkingSet(sFormItems); }
    static const SectionArrays &properties() { return *WorkingSet(sFormProperties); }

    // The row is looked up in Base and then used as index into Left, Right and Result too. That
    // works because the merge lines the arrays up, so that one row stands for one control on all
    // sides.
    static int rowOf(int aISN) { return rowWithFlowISN(aISN, items().Base); }

    // Condenses the merge into one value from the property Result, the control Result and the
    // ancestor's controls. A conflict among the properties is enough to make the whole form a
    // conflict, even with clean controls.
    static FormOutcome outcome()
    {
        return EvaluateFormOutcome(properties().Result, items().Result, items().Base);
    }

    // The directory goes away with the fixture at the end of a test, and the variants in it too.
    // The slots are loaded from those files inside the test, so nothing needs them later.
    QTemporaryDir dir;
    int copies = 0;
};

// Three equal copies are the base line for the tests after it: no marks, no fillers, each control
// on the same row of all arrays. The fixture has five controls, of which the column 5 disappears
// into the table 4, which leaves four rows.
TEST_F(FormsMergeTest, UnchangedFormMergesIntoItselfWithTheTableAsOneControl)
{
    const QString same = variant();
    load(same, same, same);
    mergeForm();
    const SectionArrays &set = items();
    // The column (ISN 5) merges with its table.
    const std::vector<int> controls { 1, 2, 3, 4 };
    ASSERT_EQ(set.Result.size(), controls.size());
    for (int isn : controls) {
        const int row = rowOf(isn);
        ASSERT_GE(row, 0) << isn;
        EXPECT_EQ(set.Left[row].FlowISN, isn);
        EXPECT_EQ(set.Right[row].FlowISN, isn);
        EXPECT_EQ(set.Result[row].FlowISN, isn);
        EXPECT_FALSE(set.Result[row].BlankLine);
    }
    // Pointers runs parallel to the Result, one entry per row, so that an index into one is valid
    // in the other.
    EXPECT_EQ(set.Pointers.size(), set.Result.size());
    EXPECT_EQ(outcome(), FormOutcome::Unchanged);
    // The same call merges the form's own properties too, so Width has to be in their Result
    // although no branch touched it.
    EXPECT_EQ(rowWithPropertyName("Width", properties().Result) >= 0, true);
}

// A large form is held three times over: a control a branch left alone keeps one record for the
// sides that agree, while a changed control keeps the branch's own.
TEST_F(FormsMergeTest, AControlABranchLeftAloneKeepsOneRecordForTheSidesThatAgree)
{
    // Y of control 2 is the one difference among the three versions, so control 1 serves as the
    // untouched control to compare with.
    const QString source = variant([](pugi::xml_node f) { setProperty(control(f, 2), "Y", "33"); });
    load(source, variant(), variant());
    mergeForm();
    const SectionArrays &set = items();
    const int unchanged = rowOf(1);
    const int changed = rowOf(2);
    ASSERT_GE(unchanged, 0);
    ASSERT_GE(changed, 0);
    // Compares the addresses of the records, not their contents: two equal copies would fail here.
    // Control 1 shares its record on all three sides, and control 2 shares it between Right and
    // Base, since the target left it alone.
    EXPECT_EQ(&*set.Left[unchanged].FormItem(), &*set.Base[unchanged].FormItem());
    EXPECT_EQ(&*set.Right[unchanged].FormItem(), &*set.Base[unchanged].FormItem());
    EXPECT_EQ(&*set.Right[changed].FormItem(), &*set.Base[changed].FormItem());
    EXPECT_EQ(set.Left[changed].vMode, QStringLiteral("C"));
    EXPECT_EQ(set.Result[changed].TakeLine, tlLeft);
    EXPECT_EQ(outcome(), FormOutcome::Changed);
}

// When the row's task exists on the source branch alone there is nothing to merge against. The
// source's controls are then copied to the Result and to Right row by row, with no marks, instead
// of being treated as additions or conflicts.
TEST_F(FormsMergeTest, ATaskOnOneSideOnlyCopiesThatSide)
{
    const QString source = variant([](pugi::xml_node f) { setProperty(control(f, 2), "Y", "33"); });
    load(source, variant(), variant());
    // Row 1 is a task that only the source branch has: its form line is blank elsewhere.
    MrgLines &tasks = mergeState().TaskList;
    // Two rows, so that row 1 exists; row 0 stays as it was created and is not used by this test.
    tasks.rows().resize(2);
    tasks[1].TaskSides().edit().Task_ISN_Left = 40;
    tasks[1].TaskSides().edit().Task_BlankLines_Right = true;
    tasks[1].TaskSides().edit().Task_BlankLines_Base = true;
    SectionArrays &forms = *WorkingSet(sForms);
    // The missing sides are declared here as well as in the task row, because mergeForm() takes
    // Missing from these lines. The files in slots 301 and 302 do still hold the form, so it is
    // these flags that make the sides count as absent.
    forms.Right[0].BlankLine = true;
    forms.Base[0].BlankLine = true;

    mergeForm(1);
    const SectionArrays &set = items();
    // Four again: the column is folded into its table on this path too.
    ASSERT_EQ(set.Result.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(set.Result[i].FlowISN, set.Left[i].FlowISN);
        EXPECT_EQ(set.Right[i].FlowISN, set.Left[i].FlowISN);
        // Control 2 differs from the one loaded for the ancestor (Y is 33 in the source), and
        // still no line may carry a mark, since the source is copied and not compared.
        EXPECT_TRUE(set.Result[i].vMode.isEmpty());
        EXPECT_EQ(set.Base[i].ChangeSide, csNone);
    }
}

// Both branches change the Width of control 1. With 55 on both sides the row is a plain change;
// with 55 against 66 it becomes a conflict on the Base, Left and Result lines.
TEST_F(FormsMergeTest, AControlChangedOnBothBranchesConflictsOnlyWhenTheChangesDiffer)
{
    const struct
    {
        const char *left;
        const char *right;
        bool conflict;
    } cases[] = { { "55", "55", false }, { "55", "66", true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.right);
        resetAll();
        // Returns an edit for variant(). The inner lambda copies the pointer v, since the
        // parameter of the outer one is gone by the time variant() calls the edit; the string
        // literals behind it live on.
        const auto width = [](const char *v) {
            return [v](pugi::xml_node f) { setProperty(control(f, 1), "Width", v); };
        };
        load(variant(width(c.left)), variant(width(c.right)), variant());
        mergeForm();
        const SectionArrays &set = items();
        const int row = rowOf(1);
        ASSERT_GE(row, 0);
        EXPECT_EQ(set.Left[row].FlowISN, 1);
        EXPECT_EQ(set.Right[row].FlowISN, 1);
        if (c.conflict) {
            EXPECT_EQ(set.Base[row].ChangeSide, csBoth);
            EXPECT_EQ(set.Result[row].vMode, kConflict);
            EXPECT_EQ(set.Left[row].vMode, kConflict);
            EXPECT_EQ(outcome(), FormOutcome::Conflict);
        } else {
            // Both marked changed, the two controls equal: no conflict, and the Result takes
            // a branch's (equal) control.
            EXPECT_EQ(set.Base[row].ChangeSide, csRight);
            // Which branch is taken does not matter, as the two controls are equal, so the test
            // asks just that one of them was.
            EXPECT_NE(set.Result[row].TakeLine, tlNone);
            EXPECT_FALSE(set.Result[row].BlankLine);
            EXPECT_FALSE(hasConflict(set.Result));
            EXPECT_EQ(outcome(), FormOutcome::Changed);
        }
    }
}

// A deletion that both branches agree on is no conflict. The row stays in all arrays as a filler,
// so that the rows after it keep their positions.
TEST_F(FormsMergeTest, AControlBothBranchesDeletedLeavesAFillerRow)
{
    const QString without2 = variant([](pugi::xml_node f) { f.remove_child(control(f, 2)); });
    load(without2, without2, variant());
    mergeForm();
    const SectionArrays &set = items();
    const int row = rowOf(2);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(set.Left[row].BlankLine);
    EXPECT_TRUE(set.Right[row].BlankLine);
    // A deletion on both sides is booked to the source in ChangeSide; that the target deleted the
    // control as well can be seen in the two compare marks below.
    EXPECT_EQ(set.Base[row].ChangeSide, csLeft);
    EXPECT_EQ(set.Base[row].LeftSideCompare.vMode, "D");
    EXPECT_EQ(set.Base[row].RightSideCompare.vMode, "D");
    EXPECT_TRUE(set.Result[row].BlankLine);
    EXPECT_FALSE(hasConflict(set.Result));
    // Goes through the whole Result and not just the one row, in case control 2 was put back in
    // some other place. A filler may keep the number 2.
    for (const TMrgCommon &line : set.Result)
        EXPECT_TRUE(line.FlowISN != 2 || line.BlankLine);
}

// A control both branches added under one id, alike, is one addition (it was written twice);
// a control added differently keeps the target's addition too, for a person or the write check.
TEST_F(FormsMergeTest, TheSameControlAddedOnBothBranchesIsOneAddition)
{
    const struct
    {
        const char *name;
        const char *targetModel;
        bool alike;
    } cases[] = { { "alike", "CTRL_GUI0_STATIC", true },
                  { "made differently", "CTRL_GUI0_EDIT", false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetAll();
        // Both branches use id 10. In the first case the model is equal too, and so is the
        // position derived from the id, so the two controls do not differ. In the second case the
        // model alone tells them apart.
        load(variant([](pugi::xml_node f) { addControl(f, 10, "CTRL_GUI0_STATIC", 0); }),
             variant([&](pugi::xml_node f) { addControl(f, 10, c.targetModel, 0); }), variant());
        mergeForm();
        const SectionArrays &set = items();
        // Counts live lines and skips fillers, since a filler with ISN 10 would not be written as
        // a control.
        int inResult = 0;
        for (const TMrgCommon &line : set.Result)
            inResult += !line.BlankLine && line.FlowISN == 10 ? 1 : 0;
        const int target = rowWithFlowISN(10, set.Right);
        ASSERT_GE(target, 0);
        if (c.alike) {
            // Exactly one live line is wanted: two would be the control written twice, none would
            // be a lost addition.
            EXPECT_EQ(inResult, 1);
            // The target's line stays in its array, but with the mark "A" taken off it no longer
            // counts as an addition of its own.
            EXPECT_TRUE(set.Right[target].vMode.isEmpty());
            EXPECT_FALSE(hasConflict(set.Result));
            EXPECT_EQ(outcome(), FormOutcome::Changed);
        } else {
            EXPECT_EQ(set.Right[target].vMode, kAdded);
        }
    }
}

// The ids differ, 10 on the source and 11 on the target, but both new controls show variable 9, so
// the variable is what brings them together. The pair gets one row at the very top, with a
// conflict mark on every array.
TEST_F(FormsMergeTest, TwoNewControlsOnOneVariableShareABlankConflictRowOnTop)
{
    load(variant([](pugi::xml_node f) { addControl(f, 10, "CTRL_GUI0_EDIT", 9); }),
         variant([](pugi::xml_node f) { addControl(f, 11, "CTRL_GUI0_EDIT", 9); }), variant());
    mergeForm();
    const SectionArrays &set = items();
    ASSERT_FALSE(set.Base.empty());
    // The ancestor has no such control, so its line is blank. It still carries the source's ISN,
    // the shared variable and the marks, and thereby describes the conflict for the row.
    const TMrgCommon &top = set.Base[0];
    EXPECT_TRUE(top.BlankLine);
    EXPECT_EQ(top.vMode, kConflict);
    EXPECT_EQ(top.ChangeSide, csBoth);
    EXPECT_EQ(top.FlowISN, 10);
    EXPECT_EQ(top.FormItem()->Variable_ISN, 9);
    EXPECT_EQ(top.LeftSideCompare.vMode, kConflict);
    EXPECT_EQ(set.Left[0].FlowISN, 10);
    EXPECT_EQ(set.Right[0].FlowISN, 11);
    EXPECT_EQ(set.Left[0].vMode, kConflict);
    EXPECT_EQ(set.Right[0].vMode, kConflict);
    EXPECT_EQ(set.Result[0].vMode, kConflict);
    EXPECT_EQ(outcome(), FormOutcome::Conflict);
}

// A control deleted on a branch whose variable a new control of that branch now shows: the
// ancestor's row is a conflict, and the new control stands on it through the variable.
TEST_F(FormsMergeTest, AVariableMovedToANewControlIsAConflictOnTheOldControlsRow)
{
    // The source removes control 2 and adds control 12 with the same FieldID 2, while the target
    // keeps control 2 unchanged. Matching by ISN alone would see an unrelated deletion and
    // addition here.
    load(variant([](pugi::xml_node f) {
             f.remove_child(control(f, 2));
             addControl(f, 12, "CTRL_GUI0_EDIT", 2);
         }),
         variant(), variant());
    mergeForm();
    const SectionArrays &set = items();
    // The row is found by the old ISN, because the ancestor's line stays in place. On that row
    // Left must then hold 12 and Right 2, which lets a person choose between the two.
    const int row = rowOf(2);
    ASSERT_GE(row, 0);
    EXPECT_EQ(set.Base[row].vMode, kConflict);
    EXPECT_EQ(set.Base[row].ChangeSide, csBoth);
    EXPECT_EQ(set.Left[row].FlowISN, 12);
    EXPECT_EQ(set.Right[row].FlowISN, 2);
    EXPECT_EQ(set.Result[row].vMode, kConflict);
    EXPECT_EQ(outcome(), FormOutcome::Conflict);
}

// A new control on a variable that an existing control already shows is an addition: it keeps
// a row of its own, and the existing control is not turned into a conflict.
TEST_F(FormsMergeTest, ANewControlBesideAnExistingOneOnItsVariableIsAPlainAddition)
{
    // Control 1 already shows variable 1 and stays on all sides, so the new control 10 on that
    // variable must not be matched to it the way control 12 was to the deleted control 2 in the
    // test above.
    load(variant([](pugi::xml_node f) { addControl(f, 10, "CTRL_GUI0_EDIT", 1); }), variant(),
         variant());
    mergeForm();
    const SectionArrays &set = items();
    EXPECT_FALSE(hasConflict(set.Result));
    const int added = rowWithFlowISN(10, set.Result);
    ASSERT_GE(added, 0);
    EXPECT_FALSE(set.Result[added].BlankLine);
    EXPECT_EQ(set.Result[added].TakeLine, tlLeft);
    // The existing control is checked too: if the addition had taken over its row, control 1 would
    // be missing or blank here.
    const int existing = rowWithFlowISN(1, set.Result);
    ASSERT_GE(existing, 0);
    EXPECT_FALSE(set.Result[existing].BlankLine);
    EXPECT_EQ(outcome(), FormOutcome::Changed);
}

// Two of the ancestor's controls show one variable and a branch deletes either of them: no
// variable moved, the deletion is a plain change.
TEST_F(FormsMergeTest, AControlDeletedBesideAnotherOnItsVariableIsAPlainDeletion)
{
    // This edit is applied to all three versions, so the ancestor already has controls 1 and 10 on
    // variable 1 and neither of them counts as an addition.
    const auto second = [](pugi::xml_node f) { addControl(f, 10, "CTRL_GUI0_EDIT", 1); };
    // Both are tried in turn, since a search by variable would in either case find the survivor:
    // with 1 gone, control 10 still shows the variable, and the other way round. The survivor must
    // not be taken for the place the variable moved to.
    for (const int deleted : { 1, 10 }) {
        SCOPED_TRACE(deleted);
        resetAll();
        load(variant([&](pugi::xml_node f) {
                 // The second control has to be added before the removal, as otherwise there would
                 // be no control 10 to remove in the second round.
                 second(f);
                 f.remove_child(control(f, deleted));
             }),
             variant(second), variant(second));
        mergeForm();
        const SectionArrays &set = items();
        // Base is checked as well as Result, so that a conflict noted on the ancestor's row alone
        // would also be caught.
        EXPECT_FALSE(hasConflict(set.Result));
        EXPECT_FALSE(hasConflict(set.Base));
        const int row = rowOf(deleted);
        ASSERT_GE(row, 0);
        EXPECT_TRUE(set.Result[row].BlankLine);
        EXPECT_EQ(outcome(), FormOutcome::Changed);
    }
}

// Tables are matched to each other even though their ISNs differ. The source's new table 7 and the
// old table 4, which the target still has, must share one conflict row, and their columns must not
// show up as rows of their own.
TEST_F(FormsMergeTest, ATableAddedOnOneBranchAgainstTheOtherBranchsTableIsOneConflictRow)
{
    // The source branch replaces the table (and its column) by a new table with a column.
    const QString source = variant([](pugi::xml_node f) {
        // Column and table are siblings in the XML, so removing the table would leave column 5
        // behind; both are removed one by one.
        f.remove_child(control(f, 5));
        f.remove_child(control(f, 4));
        addControl(f, 7, "CTRL_GUI0_TABLE", 0);
        // The last argument makes control 8 a child of table 7, which is what folds it into that
        // table in the merge.
        addControl(f, 8, "CTRL_GUI0_COLUMN", 0, 7);
    });
    load(source, variant(), variant());
    mergeForm();
    const SectionArrays &set = items();
    // The row is looked up by its table flag, because it stands for different ISNs on the sides: 7
    // on the source, 4 on the target and in the ancestor.
    int row = -1;
    for (int i = 0; i < static_cast<int>(set.Base.size()); ++i)
        if (set.Base[i].Extras()->TableControl.IsTableControl)
            row = i;
    ASSERT_GE(row, 0);
    const TMrgCommon &b = set.Base[row];
    EXPECT_EQ(b.vMode, kConflict);
    EXPECT_TRUE(b.BlankLine);
    // FlowISN has room for one number, so the ISN of each side is kept in TableControl. The row's
    // own FlowISN, checked below, is the source's 7.
    EXPECT_EQ(b.Extras()->TableControl.LeftFlowISN, 7);
    EXPECT_EQ(b.Extras()->TableControl.RightFlowISN, 4);
    EXPECT_EQ(b.Extras()->TableControl.BaseFlowISN, 4);
    EXPECT_EQ(b.FlowISN, 7);
    EXPECT_EQ(set.Left[row].FlowISN, 7);
    EXPECT_EQ(set.Right[row].FlowISN, 4);
    EXPECT_EQ(set.Result[row].vMode, kConflict);
    // The columns went with their tables.
    for (const MrgLines *lines : { &set.Left, &set.Right, &set.Base, &set.Result })
        for (const TMrgCommon &line : *lines)
            EXPECT_TRUE(line.FlowISN != 5 && line.FlowISN != 8);
}

// Runs the removal of a form property through the whole merge of a form, from XML to Result, where
// the earlier property test used hand-made lines. It also checks what the outcome of the form says
// about it.
TEST_F(FormsMergeTest, AFormPropertyRemovedOnOneBranchIsRemovedUnlessTheOtherChangedIt)
{
    const auto withoutColor = [](pugi::xml_node f) {
        pugi::xml_node list = f.child("PropertyList");
        list.remove_child(list.child("Color"));
    };
    // The value 0 without an expression is one the property filter drops, so after the filter this
    // branch looks as if it had no Color at all. Hence the same expectations as for the real
    // removal.
    const auto colorZero = [](pugi::xml_node f) {
        f.child("PropertyList").child("Color").attribute("val").set_value("0");
    };
    const auto colorNine = [](pugi::xml_node f) {
        f.child("PropertyList").child("Color").attribute("val").set_value("9");
    };
    const struct
    {
        const char *name;
        // An empty function leaves that branch equal to the ancestor; variant() tests for it
        // before it calls the edit.
        std::function<void(pugi::xml_node)> left, right;
        bool conflict;
    } cases[] = {
        { "removed", withoutColor, {}, false },
        { "reset to a value not merged", colorZero, {}, false },
        { "removed against a change", withoutColor, colorNine, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetAll();
        load(variant(c.left), variant(c.right), variant());
        mergeForm();
        const MrgLines &result = properties().Result;
        const int color = rowWithPropertyName("Color", result);
        ASSERT_GE(color, 0);
        // Removed by the source and set to 9 by the target: neither side can simply be taken, and
        // the one property row turns the whole form into a conflict.
        if (c.conflict) {
            EXPECT_EQ(result[color].vMode, kConflict);
            EXPECT_EQ(outcome(), FormOutcome::Conflict);
        } else {
            EXPECT_TRUE(result[color].BlankLine);
            EXPECT_EQ(result[color].TakeLine, tlLeft);
            // The choice is recorded at the same index in Pointers, so both places have to name
            // the source branch.
            EXPECT_EQ(properties().Pointers[color].TakeLine, tlLeft);
            EXPECT_EQ(outcome(), FormOutcome::Changed);
        }
        const int width = rowWithPropertyName("Width", result);
        ASSERT_GE(width, 0);
        EXPECT_FALSE(result[width].BlankLine);
    }
}

// The property lines for the details of a control are not part of mergeForm(); they are built on
// request from the merged rows. The test checks the marks on them and the text by which two values
// are compared, which can differ from the text shown.
TEST_F(FormsMergeTest, PropertyLinesOfAConflictingControlShowWhereTheBranchesDiffer)
{
    // The branches also give the control formats of their own.
    const auto widthAndFormat = [](const char *aWidth, const char *aFormat) {
        return [=](pugi::xml_node f) {
            setProperty(control(f, 1), "Width", aWidth);
            // The format is added to the control by both branches with different text, so it
            // differs between Left and Right just as the Width does.
            pugi::xml_node format = control(f, 1).child("PropertyList").append_child("Format");
            format.append_attribute("id") = 45;
            format.append_attribute("val") = aFormat;
        };
    };
    load(variant(widthAndFormat("55", "##")), variant(widthAndFormat("66", "#.##")), variant());
    mergeForm();
    SectionArrays &set = *WorkingSet(sFormItems);
    // The order matters: the merge first, then the property lines of all four arrays, then the
    // marking, which has nothing to mark until the lines are there. The Result has no slot of its
    // own and is built with the ancestor's, 302.
    BuildFormItemPropertyLines(300, set.Left);
    BuildFormItemPropertyLines(301, set.Right);
    BuildFormItemPropertyLines(302, set.Base);
    BuildFormItemPropertyLines(302, set.Result);
    MarkFormItemPropertyConflicts();

    const int row = rowOf(1);
    ASSERT_GE(row, 0);
    const auto propertyOf = [](const TMrgCommon &aLine, const char *aName) {
        for (const TMrgFormItemProperty &p : aLine.FormItem()->Properties)
            if (p.PropName == QLatin1String(aName))
                return p;
        // ADD_FAILURE records the failure and lets the test go on, so a default property is
        // returned for the checks that follow.
        ADD_FAILURE() << "no property " << aName;
        return TMrgFormItemProperty();
    };
    EXPECT_EQ(propertyOf(set.Left[row], "Width").PropValue, "55");
    EXPECT_EQ(propertyOf(set.Right[row], "Width").PropValue, "66");
    // Width differs (55 against 66) and is marked on all three lines. X is the fixture's on both
    // branches and must stay unmarked, even though the control as a whole is in conflict.
    for (const TMrgCommon *line : { &set.Left[row], &set.Right[row], &set.Result[row] }) {
        EXPECT_EQ(propertyOf(*line, "Width").vMode, kConflict);
        EXPECT_TRUE(propertyOf(*line, "X").vMode.isEmpty());
    }
    // A plain format is compared by its text, so that the details tell the two formats apart.
    const auto compared = [](const TMrgFormItemProperty &p) {
        // The flag on the property chooses the text to compare: the separate one if it is set,
        // otherwise the value as shown.
        return p.ComparePropValueForCompare ? p.PropValueForCompare : p.PropValue;
    };
    EXPECT_EQ(propertyOf(set.Left[row], "Format").PropValue, "##");
    EXPECT_NE(compared(propertyOf(set.Left[row], "Format")),
              compared(propertyOf(set.Right[row], "Format")));
    // The data binding is compared by its variable, not by the text shown.
    const TMrgFormItemProperty data = propertyOf(set.Left[row], "Data");
    // Control 1 is bound to variable 1, so the text to compare ends in ".1".
    EXPECT_TRUE(data.ComparePropValueForCompare);
    EXPECT_TRUE(data.PropValueForCompare.endsWith(".1"));
    // A control that merged cleanly gets its lines but no conflict.
    const int other = rowOf(3);
    ASSERT_GE(other, 0);
    EXPECT_FALSE(set.Result[other].FormItem()->Properties.empty());
    for (const TMrgFormItemProperty &p : set.Result[other].FormItem()->Properties)
        EXPECT_TRUE(p.vMode.isEmpty()) << p.PropName.toStdString();
}

TEST_F(FormsMergeTest, AButtonsRaisedUserEventIsNamedByItsPlatformId)
{
    // The task defines its events out of id order, so an event's place among them (1 for
    // "Second") is not its id (1 for "First"); the button raises the event with id 1.
    const QString withEvents = variant([](pugi::xml_node f) {
        // The task element is two levels above the form in the XML, and the events are appended to
        // it directly.
        pugi::xml_node task = f.parent().parent();
        for (const auto &[id, desc] : { std::pair { 2, "Second" }, std::pair { 1, "First" } }) {
            pugi::xml_node event = task.append_child("EVNT");
            event.append_attribute("DESC") = desc;
            event.append_attribute("id") = id;
        }
        pugi::xml_node raise = control(f, 3).child("PropertyList").append_child("RaiseEvent");
        raise.append_attribute("id") = 234;
        raise.append_child("EventType").append_attribute("val") = "U";
        pugi::xml_node object = raise.append_child("PublicObject");
        // The button refers to its event by this number. Read as an id it means "First", read as a
        // position counted from 0 it would mean "Second".
        object.append_attribute("comp") = -1;
        object.append_attribute("obj") = 1;
        setProperty(control(f, 3), "Width", "31");
    });
    load(withEvents, variant(), variant());
    mergeForm();
    SectionArrays &set = *WorkingSet(sFormItems);
    BuildFormItemPropertyLines(300, set.Left);
    BuildFormItemPropertyLines(302, set.Base);
    const int row = rowOf(3);
    ASSERT_GE(row, 0);
    // An optional tells a property that is not in the list from one that is listed with an empty
    // value; the check on the ancestor below needs the former.
    const auto valueOf = [](const TMrgCommon &aLine, const char *aName) {
        for (const TMrgFormItemProperty &p : aLine.FormItem()->Properties)
            if (p.PropName == QLatin1String(aName))
                return std::optional<QString>(p.PropValue);
        return std::optional<QString>();
    };
    EXPECT_EQ(valueOf(set.Left[row], "Event Type"), QStringLiteral("User"));
    EXPECT_EQ(valueOf(set.Left[row], "Event"), QStringLiteral("First"));
    // The ancestor's button raises nothing, so the Event line must be missing altogether.
    EXPECT_EQ(valueOf(set.Base[row], "Event"), std::nullopt);
}

// The screens are replaced by functions that write down their calls. The painter also delivers the
// list of controls, so one that throws could cost the merge a whole side. The source's painter
// does so here, and the source's controls must still be complete afterwards.
TEST_F(FormsMergeTest, ThePainterPaintsEachPaneAndAFailingPainterCostsNoControl)
{
    const QString same = variant();
    load(variant([](pugi::xml_node f) { f.remove_child(control(f, 3)); }), same, same);
    QList<TMrgSide> panes;
    QList<int> mergedDisplay;
    FormsMergeContext context;
    // With a details window present the merge also refreshes the window's previews, which is why
    // the panes are expected twice below.
    context.Screens.FormDetailsWindowExists = [] { return true; };
    context.Screens.RenderFormPreview = [&panes](TMrgSide aPane, int aSlot, int aProgram, int aTask,
                                                 int aDisplayID, TFormItems &aItems) {
        panes.append(aPane);
        // The source branch's painter fails half-way.
        if (aSlot == 300) {
            // Leaves one empty control in the list before the exception, so that a half-filled
            // list is what the merge has to deal with. That entry must not be taken for the side's
            // controls.
            aItems.emplace_back();
            throw std::runtime_error("no canvas");
        }
        // Fills the list with the slot's real controls, so Right and Base take the normal path
        // while Left fails.
        aItems = ListFormControls(aSlot, aProgram, aTask, aDisplayID);
        return true;
    };
    context.Screens.RenderMergedFormPreview = [&mergedDisplay](int aSlot, int, int, int aDisplay) {
        mergedDisplay.append(aSlot);
        mergedDisplay.append(aDisplay);
        return true;
    };
    const SectionArrays &forms = *WorkingSet(sForms);
    MergeFormOfRow(context, 0, 0, false);

    // The merge paints Left, Base and Right, then the window's three previews again.
    EXPECT_EQ(panes, (QList<TMrgSide> { msLeft, msBase, msRight, msLeft, msBase, msRight }));
    // One pair of numbers means that the merged form was painted once, in the ancestor's slot and
    // with the ancestor's display.
    EXPECT_EQ(mergedDisplay, (QList<int> { 302, forms.Base[0].Form()->Display_ID }));
    // Control 3 is deleted on the source branch, every other control is still there.
    const SectionArrays &set = items();
    for (int isn : { 1, 2, 4 }) {
        const int row = rowOf(isn);
        ASSERT_GE(row, 0);
        EXPECT_EQ(set.Left[row].FlowISN, isn);
    }
    // Control 3 is missing on the source because the variant removed it, not because the painter
    // failed, so it is a regular deletion with a filler in Left and Result.
    const int row = rowOf(3);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(set.Left[row].BlankLine);
    EXPECT_TRUE(set.Result[row].BlankLine);
}

// ---- real programs ---------------------------------------------------------------------------

// The controls a side's aligned array must hold: every listed control, less the columns of
// the side's first table (they merge with it).
QList<int> expectedControls(int aSlot, const TMrgCommon &aForm, bool aMissing)
{
    // Computed from the loaded side, independently of the aligned arrays, so that the corpus test
    // has something to hold them against. A side that lacks the form is expected to hold no
    // controls.
    QList<int> isns;
    if (aMissing)
        return isns;
    MrgLines lines = ConvertFormItemsToMrgLines(
        ListFormControls(aSlot, aForm.Program_ID, aForm.Task_ID, aForm.Form()->Display_ID));
    // The result is negative when the form has no table; then no line is removed.
    const int table = FindTableControlLine(lines);
    if (table >= 0)
        RemoveChildLinesOf(lines, lines[table].FlowISN);
    for (const TMrgCommon &line : lines)
        isns.append(line.FlowISN);
    return isns;
}

// Merges each form of the ancestor in real programs and checks no particular result, just a rule
// that holds for any input: Result and Base have the same length, and no control of a side gets
// lost in the alignment. Forms that exist on a branch alone are not visited, since the loop runs
// over the ancestor's.
TEST(FormsMergeCorpus, EveryFormOfTheProgramCasesMerges)
{
    const QStringList folders
        = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-Prg_*") });
    if (folders.isEmpty())
        GTEST_SKIP() << "no corpus at " VELTRANE_CORPUS_DIR;
    // The two counters guard against an empty success: without them the test would pass if the
    // folders held no forms or the forms no controls.
    int formsMerged = 0;
    int controlsChecked = 0;
    for (const QString &folder : folders) {
        SCOPED_TRACE(QFileInfo(folder).fileName().toStdString());
        resetAll();
        // The inputs are exported after the newest version the merge accepts: copies with the
        // version lowered are loaded instead.
        QTemporaryDir copies;
        const QDir dir(folder);
        const QString ours
            = side_loading::CopyWithSupportedVersion(dir.filePath("ours.xml"), copies.path());
        const QString theirs
            = side_loading::CopyWithSupportedVersion(dir.filePath("theirs.xml"), copies.path());
        const QString base
            = side_loading::CopyWithSupportedVersion(dir.filePath("base.xml"), copies.path());
        // An empty path stands for a copy that failed, and it is caught here before the loader
        // gets it.
        ASSERT_FALSE(ours.isEmpty() || theirs.isEmpty() || base.isEmpty());
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(ours, 300).ok);
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(theirs, 301).ok);
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(base, 302).ok);
        model::projectStore().Comp_Data.resize(310);

        // The forms of every task of the ancestor, matched by ISN on each branch.
        const auto formsBy = [](int aSlot) {
            // Program and task ids are used just within one slot, to find the task's ISN. Across
            // the three sides a form is identified by the ISNs of task and form, because its
            // position and ids may differ from branch to branch.
            QHash<QPair<int, int>, int> index; // (task ISN, form ISN) -> form position
            const model::TComp_Data &side = *model::sideData(aSlot);
            QHash<QPair<int, int>, int> taskISN; // (program, task id) -> task ISN
            for (const TTask &task : side.Tasks)
                taskISN.insert({ task.Program_ID, task.Task_ID }, task.v10_ID);
            for (int i = 0; i < static_cast<int>(side.Displays.size()); ++i) {
                const TDisplay &form = side.Displays[i];
                index.insert({ taskISN.value({ form.Program_ID, form.Task_ID }), form.v10_ID }, i);
            }
            return index;
        };
        const auto left = formsBy(300), right = formsBy(301), ancestor = formsBy(302);
        const auto lineOf
            = [](int aSlot, const QHash<QPair<int, int>, int> &aIndex, QPair<int, int> aKey) {
                  TMrgCommon line;
                  const int i = aIndex.value(aKey, -1);
                  // The branch does not have this form. A blank line takes its place, so the
                  // arrays still have one line each and the side counts as missing.
                  if (i < 0) {
                      line.BlankLine = true;
                      return line;
                  }
                  const TDisplay &form = model::sideData(aSlot)->Displays[i];
                  line.Program_ID = form.Program_ID;
                  line.Task_ID = form.Task_ID;
                  line.IndexToData = i;
                  line.FlowISN = form.v10_ID;
                  line.Form().edit().Display_ID = form.Display_ID;
                  return line;
              };
        for (auto it = ancestor.cbegin(); it != ancestor.cend(); ++it) {
            SectionArrays &forms = *WorkingSet(sForms);
            // The arrays are emptied for each form, so that the line pushed next is at row 0, the
            // row that is merged.
            forms.Left = MrgLines();
            forms.Right = MrgLines();
            forms.Base = MrgLines();
            forms.Left.rows().push_back(lineOf(300, left, it.key()));
            forms.Right.rows().push_back(lineOf(301, right, it.key()));
            forms.Base.rows().push_back(lineOf(302, ancestor, it.key()));
            // Copied by value before the merge, which works on these same arrays, so that the
            // expected controls are worked out from the forms as they were put in.
            const TMrgCommon l = forms.Left[0], r = forms.Right[0], b = forms.Base[0];

            MergeFormOfRow(FormsMergeContext(), 0, 0, true);
            ++formsMerged;

            // No control of a side is lost: each stands on a row of the merged form.
            const SectionArrays &set = *WorkingSet(sFormItems);
            ASSERT_EQ(set.Result.size(), set.Base.size());
            const struct
            {
                int slot;
                const TMrgCommon &form;
                const MrgLines &aligned;
            } sides[] = { { 300, l, set.Left }, { 301, r, set.Right }, { 302, b, set.Base } };
            for (const auto &side : sides) {
                QList<int> placed;
                for (int i = 0; i < static_cast<int>(set.Base.size()); ++i) {
                    // An aligned side may be shorter than Base; rows past its end hold no control
                    // of that side.
                    if (i >= static_cast<int>(side.aligned.size()))
                        continue;
                    const TMrgCommon &line = side.aligned[i];
                    if (!line.BlankLine)
                        placed.append(line.FlowISN);
                    // An ancestor's control can become the blank row of a conflict.
                    if (side.slot == 302 && line.vMode == kConflict) {
                        // On a conflict row FlowISN can be the source's number and not the
                        // ancestor's. In the table test above it is 7 while BaseFlowISN is 4, so
                        // both numbers are counted as placed.
                        placed.append(line.FlowISN);
                        placed.append(line.Extras()->TableControl.BaseFlowISN);
                    }
                }
                // Tests in one direction: each expected control must be placed. Further numbers in
                // the list, such as those from conflict rows, do no harm.
                for (int isn : expectedControls(side.slot, side.form, side.form.BlankLine)) {
                    ++controlsChecked;
                    EXPECT_TRUE(placed.contains(isn)) << "slot " << side.slot << " form "
                                                      << it.key().second << " control " << isn;
                }
            }
        }
    }
    EXPECT_GT(formsMerged, 0);
    EXPECT_GT(controlsChecked, 0);
    // Puts the counts into the gtest report, where a drop in coverage can be seen even though the
    // test passes.
    RecordProperty("forms", formsMerged);
    RecordProperty("controls", controlsChecked);
}

} // namespace

// Two branches that changed one control in different parts: no conflict, and the other branch's
// parts carried into the taken one. A part changed two ways, or a child other than the property
// list changed, keeps the control a conflict.
TEST(ControlChangesApart, DifferentPartsOfOneControlMergeAndOnePartTwoWaysDoesNot)
{
    // The inserted text goes behind X and Y inside the property list, and the attributes behind
    // the id. X is 10 and Y is 20, the values the cases start from.
    const auto control = [](const char *aInside, const char *aAttributes = "") {
        return std::string("<Control id=\"3\"") + aAttributes
            + "><PropertyList model=\"EDIT\"><X id=\"21\" val=\"10\"/><Y id=\"22\" val=\"20\"/>"
            + aInside + "</PropertyList></Control>";
    };
    struct Row
    {
        const char *name;
        std::string base, source, target;
        bool apart;
        // Compared as text with pugixml's raw output, so attribute order and the form of empty
        // elements must be written just as pugixml prints them.
        std::string merged; // the target's control taken, the source's parts put in
    };
    // The same control with X and Y to choose. With "10" and "20" it equals the ancestor's, so a
    // case shows its change in the arguments that differ from these.
    const auto moved = [&](const char *aX, const char *aY, const char *aMore = "",
                           const char *aAttributes = "") {
        return std::string("<Control id=\"3\"") + aAttributes
            + "><PropertyList model=\"EDIT\"><X id=\"21\" val=\"" + aX + "\"/><Y id=\"22\" val=\""
            + aY + "\"/>" + aMore + "</PropertyList></Control>";
    };
    // In the first case the ancestor has X 10 and Y 20, the source sets Y to 33 and the target X
    // to 17, so the merged control has 17 and 33. In the last case the replace of length 0 inserts
    // the Data element before the closing tag, which makes it a child beside the property list and
    // not a property in it.
    const Row rows[] = {
        { "X by the target, Y by the source", control(""), moved("10", "33"), moved("17", "20"),
          true, moved("17", "33") },
        { "the same X on both", control(""), moved("17", "20"), moved("17", "20"), true,
          moved("17", "20") },
        { "X two ways", control(""), moved("12", "20"), moved("17", "20"), false, "" },
        { "a property the source added, an attribute the target set", control(""),
          moved("10", "20", "<Width id=\"23\" val=\"5\"/>"),
          moved("10", "20", "", " _test_id=\"4\""), true,
          moved("10", "20", "<Width id=\"23\" val=\"5\"/>", " _test_id=\"4\"") },
        { "a property the source removed", control("<Width id=\"23\" val=\"5\"/>"),
          moved("10", "20"), moved("17", "20", "<Width id=\"23\" val=\"5\"/>"), true,
          moved("17", "20") },
        { "another child changed", control(""), moved("1", "20"),
          control("").replace(control("").size() - std::strlen("</Control>"), 0,
                              "<Data FieldID=\"2\"/>"),
          false, "" },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        pugi::xml_document base;
        pugi::xml_document source;
        pugi::xml_document target;
        ASSERT_TRUE(base.load_string(r.base.c_str()));
        ASSERT_TRUE(source.load_string(r.source.c_str()));
        ASSERT_TRUE(target.load_string(r.target.c_str()));
        EXPECT_EQ(
            ControlChangesApart(base.first_child(), source.first_child(), target.first_child()),
            r.apart);
        // MergeControlChanges is called just for controls found to be apart. For the others there
        // is no merged control to compare with.
        if (!r.apart)
            continue;
        // The target's control is copied into a document of its own, since the merge changes the
        // node it is given. The ancestor and the source serve as the two states whose difference
        // is carried over.
        pugi::xml_document output;
        output.append_copy(target.first_child());
        MergeControlChanges(output.first_child(), base.first_child(), source.first_child());
        std::ostringstream written;
        // The raw format writes no indentation or line breaks, which makes the output comparable
        // with the one-line strings of the table.
        output.first_child().print(written, "", pugi::format_raw);
        EXPECT_EQ(written.str(), r.merged);
    }
}

// A table merged as one control with its children: apart only when each child is, no branch
// added one, and a child one branch deleted is left as it was by the other.
TEST(ControlChangesApart, ATableIsApartWhenEachOfItsChildrenIs)
{
    // A null X or Y leaves that child out (deleted).
    const auto form = [](const char *aSecondX, const char *aThirdY, const char *aMore = "") {
        // The table is the first control of the form and its children follow as siblings that name
        // it in ISN_FATHER. Child 2 has just an X and child 3 just a Y, so each case can say which
        // child was changed.
        std::string text
            = "<FormEntry><Control id=\"1\"><PropertyList model=\"CTRL_GUI0_TABLE\"/></Control>";
        if (aSecondX)
            text += std::string("<Control ISN_FATHER=\"1\" id=\"2\"><PropertyList><X id=\"21\" "
                                "val=\"")
                + aSecondX + "\"/></PropertyList></Control>";
        if (aThirdY)
            text += std::string("<Control ISN_FATHER=\"1\" id=\"3\"><PropertyList><Y id=\"22\" "
                                "val=\"")
                + aThirdY + "\"/></PropertyList></Control>";
        return text + aMore + "</FormEntry>";
    };
    struct Row
    {
        const char *name;
        std::string source, target;
        bool apart;
    };
    // The ancestor is form("1", "1"). In the first case the source changes child 2 (X to 5) and
    // the target child 3 (Y to 6), so the changes are apart. With X 5 against X 7 one child was
    // changed two ways, and the table is not.
    const Row rows[] = {
        { "each branch changes another child", form("5", "1"), form("1", "6"), true },
        { "one child changed two ways", form("5", "1"), form("7", "1"), false },
        { "a child added by one branch", form("5", "1"),
          form("1", "1", "<Control ISN_FATHER=\"1\" id=\"4\"/>"), false },
        { "each branch deletes another child", form(nullptr, "1"), form("1", nullptr), true },
        { "both delete the same child", form(nullptr, "1"), form(nullptr, "1"), true },
        { "one deletes a child the other changes", form(nullptr, "1"), form("7", "1"), false },
        { "one deletes a child, the other changes another", form(nullptr, "1"), form("1", "6"),
          true },
    };
    pugi::xml_document base;
    ASSERT_TRUE(base.load_string(form("1", "1").c_str()));
    // Makes sure that the children are found as siblings through ISN_FATHER. If none were found,
    // the cases below would compare tables without children.
    EXPECT_EQ(TableChildControls(base.first_child().child("Control")).size(), 2u);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        pugi::xml_document source;
        pugi::xml_document target;
        ASSERT_TRUE(source.load_string(r.source.c_str()));
        ASSERT_TRUE(target.load_string(r.target.c_str()));
        // The table is written first in the form, so the first Control child is the table. The
        // node belongs to its document, which has to stay alive during the call.
        const auto table
            = [](const pugi::xml_document &aForm) { return aForm.first_child().child("Control"); };
        EXPECT_EQ(TableChangesApart(table(base), table(source), table(target)), r.apart);
    }
}
