// The form details window over a form stored as the merge engine stores it, for a subtask: the
// form of task row 2 with a conflict on its name and on its tags, none on its controls. The
// takes go to that task row's store, never to another's; the tags group shows only with tags;
// the count follows the takes; a side without a loaded project has no preview and the window
// still works.
#include "foundation/user_messages.h"
#include "fresh_state.h"
#include "merge/forms_merge.h"
#include "merge/manual_resolution.h"
#include "merge/merge_store.h"
#include "merge/result_lines.h"
#include "merge_views/ui/form_details_window.h"
#include "merge_views/ui/grid_frame.h"
#include "platform/ui/virtual_tree.h"
#include "records/project_slots.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include "views_ui/form_fixture.h"

using namespace merge;
using namespace merge_views::ui;
using namespace records;

namespace {

// Rows 0 and 1 exist below this one and stay empty, so a take written to the wrong task row shows
// up there.
constexpr int kSubtaskRow = 2;

// The rows come by value and are moved in, so callers can pass a braced list and the three sides
// never share storage.
MrgLines formLines(std::vector<TMrgCommon> aRows)
{
    MrgLines lines;
    lines.rows() = std::move(aRows);
    return lines;
}

// One default pointer for each Result line, at the same index. Until a take is made its TakeLine
// stays tlNone, which the second test relies on.
MrgPointers formPointers(std::size_t aCount)
{
    MrgPointers pointers;
    pointers.rows().resize(aCount);
    return pointers;
}

// The program, task and display numbers match those of formRow, so the line belongs to that form.
// The fixture marks a conflict with mode "C" on a single branch and "CC" with csBoth on the
// ancestor and the Result.
TMrgCommon formNameLine(const char *aValue, TChangeSide aSide, const char *aMode)
{
    TMrgCommon l;
    l.Program_ID = 1;
    l.Task_ID = 3;
    TMrgFormProperty &p = l.FormProperty().edit();
    p.Display_ID = 1;
    p.PropName = QStringLiteral("FormName");
    p.PropValue = QString::fromLatin1(aValue);
    l.ChangeSide = aSide;
    l.vMode = QString::fromLatin1(aMode);
    l.vMode_toShow = l.vMode;
    return l;
}

// The fixture passes csNone and an empty mode for a tag that is the same on all sides, and the
// same marks as formNameLine for a tag in conflict.
TMrgCommon tagRow(int aTagNo, const char *aName, TChangeSide aSide, const char *aMode)
{
    TMrgCommon l;
    l.Program_ID = 1;
    l.Task_ID = 3;
    TMrgFormTag &t = l.FormTag().edit();
    t.TagNo = aTagNo;
    t.Tag_Name = QString::fromLatin1(aName);
    l.ChangeSide = aSide;
    l.vMode = QString::fromLatin1(aMode);
    l.vMode_toShow = l.vMode;
    return l;
}

// The mode stays empty: the form row itself carries no difference here, only the lines inside the
// form do.
TMrgCommon formRow()
{
    TMrgCommon l;
    l.Program_ID = 1;
    l.Task_ID = 3;
    TMrgForm &f = l.Form().edit();
    f.Display_ID = 1;
    f.FormModel = QStringLiteral("FORM_GUI0");
    l.ChangeSide = csBoth;
    return l;
}

class FormDetailsWindowTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitUserMessages();
        std::vector<TMrgFullData> &store = mergeState().MergeStore;
        store.resize(kSubtaskRow + 1);
        // All rows get their full list of sections, the empty ones too, because the checks at the
        // end of the first test index Sections[sForms] in rows 0 and 1.
        for (TMrgFullData &row : store)
            row.Sections.resize(SectionListLength);
        TSectionData &forms = store[kSubtaskRow].Sections[sForms];
        forms.DataLeft = formLines({ formRow() });
        forms.DataRight = formLines({ formRow() });
        forms.DataBase = formLines({ formRow() });
        forms.DataResult = formLines({ formRow() });
        forms.DataResultPointers = formPointers(1);

        std::vector<TSectionArr> &columns = store[kSubtaskRow].Form;
        // The details of the form at index i of sForms are kept in column i + 1: form 0, the one
        // the tests open, uses column 1. Hence two columns, with column 0 left empty.
        columns.resize(2);
        columns[1].Sections.resize(SectionListLength);
        TSectionData &properties = columns[1].Sections[sFormProperties];
        properties.DataLeft = formLines({ formNameLine("Source", csLeft, "C") });
        properties.DataRight = formLines({ formNameLine("Target", csRight, "C") });
        properties.DataBase = formLines({ formNameLine("Original", csBoth, "CC") });
        // The Result starts as the ancestor's value, "Original", which neither branch has. Any
        // take of a branch is therefore visible in the value alone.
        properties.DataResult = formLines({ formNameLine("Original", csBoth, "CC") });
        properties.DataResultPointers = formPointers(1);
        TSectionData &tags = columns[1].Sections[sFormTags];
        // Tag 1 is equal everywhere and tag 2 differs everywhere, so the tags add one conflict to
        // that of the name, two in all. The conflict sits in row 1, which also shows that a take
        // uses the clicked row and not the first.
        tags.DataLeft
            = formLines({ tagRow(1, "Title", csNone, ""), tagRow(2, "Left", csLeft, "C") });
        tags.DataRight
            = formLines({ tagRow(1, "Title", csNone, ""), tagRow(2, "Right", csRight, "C") });
        tags.DataBase
            = formLines({ tagRow(1, "Title", csNone, ""), tagRow(2, "Old", csBoth, "CC") });
        tags.DataResult
            = formLines({ tagRow(1, "Title", csNone, ""), tagRow(2, "Old", csBoth, "CC") });
        tags.DataResultPointers = formPointers(2);

        // The main window shows the subtask's forms.
        const SectionArrays a = FetchMrgSectionArrays(sForms, sNA, 0, 0, kSubtaskRow);
        // This must follow the filling of the store, since the working arrays are fetched from it.
        StoreSectionWorkingArrays(sForms, a.Left, a.Right, a.Pointers, a.Result, a.Base);
    }
    void TearDown() override
    {
        // The hook is static and captures locals of the test by reference. Left in place, it would
        // outlive them and be called by the next window opened.
        FormDetailsWindow::setAnswerHook({});
        FreshStateTest::TearDown();
    }

    // Clicks a real button cell of the Result. Column 0 takes the source branch and column 2 the
    // target branch, as the checks on TakeLine show.
    static void clickTake(FormDetailsWindow &aWindow, TSection aSection, int aRow, int aColumn)
    {
        platform::VirtualTree *buttons = aWindow.panes(aSection)->buttonsTree(msResult);
        // The groups lie in a scroll area, so the buttons may be out of sight. The events are
        // processed before the cell is measured, so that the scrolling and layout have taken
        // effect.
        aWindow.scrollArea()->ensureWidgetVisible(buttons);
        QApplication::processEvents();
        const QRect cell = buttons->visualRect(buttons->indexOfRow(aRow, aColumn));
        // ASSERT_TRUE needs a function returning void, which is one reason to have this helper:
        // the answer hooks return int. A failure leaves only the helper, and the hook goes on.
        ASSERT_TRUE(cell.isValid()) << "no button cell at row " << aRow;
        QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {}, cell.center());
    }

    HeadlessResolutionScreens screens;
};

TEST_F(FormDetailsWindowTest, TheTakesOfASubtasksFormStayWithThatTask)
{
    FormDetailsWindow window;
    window.resize(1200, 700);
    QStringList labels;
    // These start as the opposite of what is expected, and the gap as -1, so the checks fail if
    // the hook never runs.
    bool tagsShown = false, controlsShown = true;
    int gap = -1;
    // The hook acts as the user while OpenFormDetails has the window open. What it sees is kept in
    // the locals and checked after the window has closed.
    FormDetailsWindow::setAnswerHook([&](FormDetailsWindow &w) {
        tagsShown = w.groupShown(sFormTags);
        controlsShown = w.groupShown(sFormItems);
        // Without controls the tags start 30 below the properties.
        gap = w.panes(sFormTags)->parentWidget()->y()
            - w.panes(sFormProperties)->parentWidget()->geometry().bottom() - 1;
        labels << w.conflictsLabel()->text();
        clickTake(w, sFormProperties, 0, 0);
        labels << w.conflictsLabel()->text();
        clickTake(w, sFormTags, 1, 2);
        labels << w.conflictsLabel()->text();
        // Nothing is loaded: no side has a picture, and the window goes on without one.
        for (TMrgSide side : { msLeft, msBase, msRight, msResult })
            EXPECT_TRUE(w.previewImage(side).isNull()) << int(side);
        // This click decides the outcome, not the 0 returned below: the call is expected to give
        // Resolved.
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(OpenFormDetails(kSubtaskRow, 0, window, screens), FormDetailsOutcome::Resolved);
    EXPECT_TRUE(tagsShown);
    EXPECT_FALSE(controlsShown) << "a form without controls shows no controls group";
    // QRect::bottom() is y + height - 1, hence the extra 1 in the gap. A group at y 0 with height
    // 200 has its bottom at 199; tags at y 230 then give 230 - 199 - 1 = 30.
    EXPECT_EQ(gap, 30);
    // The first number is the conflicts still open. Once one is taken the total follows in
    // brackets: 2, then 1 of 2, then 0 of 2.
    EXPECT_EQ(labels,
              (QStringList { QStringLiteral("Conflicts: 2"), QStringLiteral("Conflicts: 1 (2)"),
                             QStringLiteral("Conflicts: 0 (2)") }));

    const std::vector<TMrgFullData> &store = mergeState().MergeStore;
    const std::vector<TSectionData> &form = store[kSubtaskRow].Form[1].Sections;
    // The name was taken from one branch and the tag from the other, so mixed-up sides or sections
    // would be noticed.
    EXPECT_EQ(form[sFormProperties].DataResult[0].FormProperty()->PropValue,
              QStringLiteral("Source"));
    EXPECT_EQ(form[sFormProperties].DataResultPointers[0].TakeLine, tlLeft);
    EXPECT_EQ(form[sFormTags].DataResult[1].FormTag()->Tag_Name, QStringLiteral("Right"));
    EXPECT_EQ(form[sFormTags].DataResultPointers[1].TakeLine, tlRight);
    // The record of the user's takes is the subtask's, in the form's column.
    EXPECT_EQ(GetChangedResultPointers(kSubtaskRow, 1, sFormProperties)[0].TakeLine, tlLeft);
    EXPECT_EQ(GetChangedResultPointers(kSubtaskRow, 1, sFormTags)[1].TakeLine, tlRight);
    // The form's row is taken in the subtask's forms; the other task rows have no form.
    EXPECT_EQ(GetMrgResultPointers(kSubtaskRow, 0, sForms)[0].TakeLine, tlLeft);
    // The take is also marked on the ancestor's line. It is the left side for the form as a whole,
    // although one of the two takes inside came from the right.
    EXPECT_EQ(GetMrgSectionData(kSubtaskRow, sForms, msBase, 0, sNA)[0].TakeLine, tlLeft);
    for (int row = 0; row < kSubtaskRow; ++row) {
        EXPECT_TRUE(store[std::size_t(row)].Form.empty()) << row;
        EXPECT_TRUE(store[std::size_t(row)].Sections[sForms].DataBase.empty()) << row;
    }
}

TEST_F(FormDetailsWindowTest, CancelPutsTheStoreBackAndAnOpenConflictLeavesTheRow)
{
    // A snapshot of what a take touches: the Result's value, its pointer, the mark on the
    // ancestor's line and the number of recorded takes. It reads the global store afresh at each
    // call, so it holds no reference across the restore.
    const auto state = [] {
        const std::vector<TSectionData> &form
            = mergeState().MergeStore[kSubtaskRow].Form[1].Sections;
        return QStringList { form[sFormProperties].DataResult[0].FormProperty()->PropValue,
                             QString::number(form[sFormProperties].DataResultPointers[0].TakeLine),
                             QString::number(form[sFormProperties].DataBase[0].TakeLine),
                             QString::number(mergeState().ChangedResultPointers.size()) };
    };
    const QStringList before = state();
    FormDetailsWindow window;
    window.resize(1200, 700);
    QStringList during;
    FormDetailsWindow::setAnswerHook([&](FormDetailsWindow &w) {
        clickTake(w, sFormProperties, 0, 2);
        during = state();
        QTest::keyClick(&w, Qt::Key_Escape);
        return 0;
    });
    EXPECT_EQ(OpenFormDetails(kSubtaskRow, 0, window, screens), FormDetailsOutcome::Cancelled);
    // Shows that the take had reached the store while the window was open. Without this, the next
    // check would also pass if the click had done nothing.
    EXPECT_NE(during, before);
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(IsMergeChangedByUser());

    // Saved with the name's conflict left: the form's row is not marked.
    FormDetailsWindow::setAnswerHook([&](FormDetailsWindow &w) {
        clickTake(w, sFormTags, 1, 0);
        // Here the returned code stands in for a click on Save. One of the two conflicts has been
        // taken, so the outcome is Open and not Resolved.
        return FormDetailsSaved;
    });
    EXPECT_EQ(OpenFormDetails(kSubtaskRow, 0, window, screens), FormDetailsOutcome::Open);
    EXPECT_EQ(GetMrgResultPointers(kSubtaskRow, 0, sForms)[0].TakeLine, tlNone);
    // A row beyond the forms opens nothing.
    EXPECT_EQ(OpenFormDetails(kSubtaskRow, 5, window, screens), FormDetailsOutcome::NoForm);
}

// In the web-client forms of an ancestor from version 14.60 on, a control's "MustInput" is
// described as "Required", and paired with the ancestor's entry under that name.
// The same form on the three sides, built control by control: a button, an edit box and a
// table whose columns the source branch has one more of.
class FormDetailsTableTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitUserMessages();
        using views::testing::FormBuilder;
        // All three slots get the same form, so the extra column on the source branch is the only
        // difference between the sides.
        for (int slot : { kTargetBranchSlot, kAncestorSlot, kSourceBranchSlot }) {
            FormBuilder b(slot == kTargetBranchSlot);
            b.form("FORM_GUI0", 4, 1, 1, 220, 120);
            b.control("CTRL_GUI0_PUSH_BUTTON", 20, 20, 30, 15);
            b.control("CTRL_GUI0_EDIT", 20, 60, 30, 12);
            b.control("CTRL_GUI0_TABLE", 100, 20, 110, 60);
            // 30 is the ISN of the table built just above. ISN_Father ties the column to it, and
            // the test recognises the table's columns by the same number.
            b.control("CTRL_GUI0_COLUMN", 100, 20, 40, 60).ISN_Father = 30;
            b.control("CTRL_GUI0_COLUMN", 140, 20, 40, 60).ISN_Father = 30;
            if (slot == kSourceBranchSlot)
                b.control("CTRL_GUI0_COLUMN", 180, 20, 30, 60).ISN_Father = 30;
            b.store(slot);
        }
        std::vector<TMrgFullData> &store = mergeState().MergeStore;
        store.resize(1);
        store[0].Sections.resize(SectionListLength);
        // The ids are the builder's, because the controls are looked up in the loaded project by
        // program, task and display.
        TMrgCommon form;
        form.Program_ID = FormBuilder::kProgram;
        form.Task_ID = FormBuilder::kTask;
        form.Form().edit().Display_ID = FormBuilder::kDisplay;
        form.Form().edit().FormModel = QStringLiteral("FORM_GUI0");
        TSectionData &forms = store[0].Sections[sForms];
        forms.DataLeft = formLines({ form });
        forms.DataRight = formLines({ form });
        forms.DataBase = formLines({ form });
        forms.DataResult = formLines({ form });
        forms.DataResultPointers = formPointers(1);
        store[0].Form.resize(2);
        store[0].Form[1].Sections.resize(SectionListLength);
        TSectionData &controls = store[0].Form[1].Sections[sFormItems];
        // The lines are read back from the loaded slots and not written by hand, so the grid and
        // the previews describe the same controls.
        const auto sideLines = [](int aSlot) {
            return ConvertFormItemsToMrgLines(ListFormControls(
                aSlot, FormBuilder::kProgram, FormBuilder::kTask, FormBuilder::kDisplay));
        };
        // Marked and aligned as the forms merge does it.
        MrgLines left = sideLines(kSourceBranchSlot);
        MrgLines right = sideLines(kTargetBranchSlot);
        MrgLines base = sideLines(kAncestorSlot);
        CompareFormItemsWithBase(left, right, base, TMergeConfig {});
        // From here on an index means the same control on each side, with a filler where a side
        // lacks it. The Result is built from the aligned arrays, so this has to come first.
        AlignFormItemArrays(left, right, base);
        controls.DataResult = BuildFormItemsResultLines(left, right, base);
        controls.DataLeft = left;
        controls.DataRight = right;
        controls.DataBase = base;
        // Sized from the finished Result, to keep one pointer for each of its lines.
        controls.DataResultPointers = formPointers(controls.DataResult.size());
        const SectionArrays a = FetchMrgSectionArrays(sForms, sNA, 0, 0, 0);
        StoreSectionWorkingArrays(sForms, a.Left, a.Right, a.Pointers, a.Result, a.Base);
    }
    void TearDown() override
    {
        ChildControlsWindow::setAnswerHook({});
        FreshStateTest::TearDown();
    }
};

// The previews list every control of their side; a double click on the table shows its columns,
// aligned, in the child-controls window, and on another control shows nothing.
TEST_F(FormDetailsTableTest, ATablesColumnsAreShownOnADoubleClick)
{
    FormDetailsWindow window;
    window.resize(1200, 800);
    // Loaded and shown directly, without OpenFormDetails, so the test itself keeps control and can
    // send the mouse events.
    window.load(0, 0, QStringLiteral("FORM_GUI0"));
    window.show();
    QApplication::processEvents();
    // The source side has six control() calls and the others five, and each preview lists one item
    // more than that: 7 against 6.
    EXPECT_EQ(window.paintedItems(msLeft).size(), 7u);
    EXPECT_EQ(window.paintedItems(msRight).size(), 6u);
    EXPECT_EQ(window.paintedItems(msBase).size(), 6u);
    for (TMrgSide side : { msLeft, msBase, msRight, msResult })
        EXPECT_FALSE(window.previewImage(side).isNull()) << int(side);
    EXPECT_FALSE(window.preview(msLeft)->pixmap().isNull());

    int calls = 0;
    std::array<int, 4> rows {};
    bool onlyColumns = true;
    ChildControlsWindow::setAnswerHook([&](ChildControlsWindow &w) {
        ++calls;
        // The side's value less 1 is the index, which takes the four sides to be numbered 1 to 4.
        for (TMrgSide side : { msLeft, msRight, msBase, msResult })
            rows[std::size_t(side) - 1] = w.frame()->panes()->paneTree(side)->lineCount();
        for (TMrgSide side : { msLeft, msRight, msBase }) {
            for (int r = 0; r < w.frame()->panes()->paneTree(side)->lineCount(); ++r) {
                const TMrgCommon *line = w.frame()->panes()->paneSource(side)->line(r);
                // Fillers are skipped, as they stand for no control and have no parent to compare.
                if (line && !line->BlankLine && line->FormItem()->ParentISN != 30)
                    onlyColumns = false;
            }
        }
        return 0;
    });
    // The tree shows these aligned lines in the same order, so an index found here serves as the
    // tree's row below.
    const MrgLines &left = WorkingSet(sFormItems)->Left;
    int table = -1, button = -1;
    for (int r = 0; r < int(left.size()); ++r) {
        if (IsTableControlLine(left[std::size_t(r)]))
            table = r;
        else if (button < 0)
            button = r;
    }
    ASSERT_GE(table, 0);
    platform::VirtualTree *tree = window.panes(sFormItems)->paneTree(msLeft);
    window.scrollArea()->ensureWidgetVisible(tree);
    QApplication::processEvents();
    const QRect cell = tree->visualRect(tree->indexOfRow(table, 0));
    ASSERT_TRUE(cell.isValid());
    // A person's double click as the window system delivers it.
    QWidget *viewport = tree->viewport();
    const QPoint at = cell.center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &twice);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    // Exactly one: neither the single click before the double click nor the release after it opens
    // the window again.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onlyColumns);
    // The source branch's third column stands opposite a filler on the other sides.
    EXPECT_EQ(rows[0], 3);
    EXPECT_EQ(rows[1], 3);
    EXPECT_EQ(rows[2], 3);
    // The row is the first line that is not a table. The call returns false and the unchanged
    // count confirms that no window came up.
    EXPECT_FALSE(window.showChildControls(msLeft, button));
    EXPECT_EQ(calls, 1);
    window.reject();
}

class FormControlDetails : public FreshStateTest
{
};

TEST_F(FormControlDetails, MustInputIsDescribedAsRequiredInNewerWebClientForms)
{
    TMrgCommon line;
    TMrgFormItem &item = line.FormItem().edit();
    item.Control_Type = QStringLiteral("CTRL_WEB_CLIENT_EDIT");
    TMrgFormItemProperty mustInput;
    mustInput.PropName = QStringLiteral("MustInput");
    mustInput.PropValue = QStringLiteral("Y");
    TMrgFormItemProperty width;
    width.PropName = QStringLiteral("Width");
    width.PropValue = QStringLiteral("20");
    // The order matters, since the checks below expect the entries in the order of the properties.
    item.Properties = { mustInput, width };

    const std::vector<TDetailLineProp> web = FormControlDetailEntries(
        line, kAncestorSlot, QStringLiteral("FORM_WEB_CLIENT"), QStringLiteral("14600.00"));
    // An ASSERT, because the elements are indexed right after it.
    ASSERT_EQ(web.size(), 2u);
    EXPECT_EQ(web[0].PropName, QStringLiteral("Required"));
    EXPECT_TRUE(web[0].ToShow.endsWith(QStringLiteral(": Yes"))) << web[0].ToShow.toStdString();
    // The renamed entry must keep an id of its own; sharing one with Width would make the two
    // entries indistinguishable by id.
    EXPECT_NE(web[0].PropertyNameID, web[1].PropertyNameID);
    EXPECT_EQ(web[1].PropName, QStringLiteral("Width"));

    // Each pair breaks one of the two conditions: a new enough version with another form model,
    // then the web-client model with an older version. Both must hold for the new name.
    for (const auto &[model, version] :
         { std::pair { "FORM_GUI0", "14600.00" }, std::pair { "FORM_WEB_CLIENT", "14000.00" } }) {
        const std::vector<TDetailLineProp> other = FormControlDetailEntries(
            line, kAncestorSlot, QString::fromLatin1(model), QString::fromLatin1(version));
        ASSERT_EQ(other.size(), 2u);
        EXPECT_EQ(other[0].PropName, QStringLiteral("MustInput")) << model << " " << version;
    }
    // The line keeps its properties and is only marked as a filler, so the mark alone must
    // suppress the entries.
    line.BlankLine = true;
    EXPECT_TRUE(FormControlDetailEntries(line, kAncestorSlot, QStringLiteral("FORM_WEB_CLIENT"),
                                         QStringLiteral("14600.00"))
                    .empty());
}

} // namespace
