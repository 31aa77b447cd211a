// The "Controls" trees of the form comparison window: they list the controls each picture
// shows, in the picture's order, each with its property rows, a control's custom properties,
// custom validators and arguments among them, coloured where the two sides differ. Over the
// small hand-made pair of tests/compare_app/form_list_pair.h and over a compared corpus pair;
// the hand-made window is grabbed beside the test (form_control_lists.png) for a person to
// look at.
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/form_pair_comparison.h"
#include "compare_app/corpus_comparison.h"
#include "compare_app/form_list_pair.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readable_project.h"
#include "compare_app/side_handles.h"
#include "compare_app/test_pictures.h"
#include "compare_app/views/ui/form_comparison_window.h"
#include "detail_window_state_test.h"
#include "foundation/interned_names.h"
#include "foundation/messages.h"
#include "fresh_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace compare_app::views::ui;
using compare_app::compare::TDrawnForm;
using records::TCompareFormItem;

namespace {

class FormControlListsWindowTest : public CorpusDetailWindowTest
{
};

TDrawnForm controlListsForm()
{
    TDrawnForm form;
    form.Program_ID = 1;
    form.Task_ID = 1;
    form.Display_ID = 1;
    form.DisplayName = QStringLiteral("Orders");
    return form;
}

// The row of the control tree whose control line has that ISN, or of the property row of that
// name under it; -1 when there is none.
int controlListsRow(const std::vector<TCompareFormItem> &aRows, int aISN,
                    const char *aProperty = nullptr)
{
    bool inside = false;
    for (std::size_t i = 0; i < aRows.size(); ++i) {
        if (aRows[i].Level == 0) {
            inside = aRows[i].FlowISN == aISN;
            if (inside && !aProperty)
                return int(i);
        } else if (inside && aProperty && aRows[i].PropName == QLatin1String(aProperty)) {
            return int(i);
        }
    }
    return -1;
}

// The Display_Items positions of the painted controls that the control list shows: all but
// the columns of tables and the lines.
std::vector<int> listedPaintedControls(const records::TFormItems &aPainted)
{
    std::vector<int> positions;
    for (std::size_t i = 1; i < aPainted.size(); ++i) {
        const QString type = foundation::GetDisplayItemModelName(aPainted[i].ModelNameID);
        if (!type.contains(QLatin1String("COLUMN")) && !type.contains(QLatin1String("_LINE")))
            positions.push_back(aPainted[i].IndexToData);
    }
    return positions;
}

std::vector<int> controlLinePositions(const std::vector<TCompareFormItem> &aRows)
{
    std::vector<int> positions;
    for (const TCompareFormItem &row : aRows) {
        if (row.Level == 0)
            positions.push_back(row.IndexToData);
    }
    return positions;
}

TEST_F(FormControlListsWindowTest, ControlListsShowTheirOwnRowsMarkedWhereTheyDiffer)
{
    compare_test::StoreFormListPair();
    TFormViews_form window(look);
    bool answered = false;
    window.AnswerModal = [&](QDialog &aShown) {
        answered = true;
        const QColor changed = ColorOfStored(records::RgbColor(window.Options.ChangedColor));
        // Each side lists the controls its picture shows, in the picture's order: the group
        // box, the table and the subform too, not the table's column nor the line.
        for (int side = 0; side < 2; ++side) {
            const auto &rows = side == 0 ? window.Lists.LeftFormItems : window.Lists.RightFormItems;
            EXPECT_EQ(controlLinePositions(rows),
                      listedPaintedControls(window.paintedItems(side_handles::pane(side))))
                << "side " << side;
            EXPECT_EQ(controlLinePositions(rows),
                      (std::vector<int> { compare_test::kPairEdit, compare_test::kPairButton,
                                          compare_test::kPairSubform, compare_test::kPairTable,
                                          compare_test::kPairGroup }));
        }
        const struct
        {
            int isn;
            const char *property;
            bool marked;
            const char *left, *right;
        } cases[] = {
            { 10, "Custom Properties", true, "Name = Colour, Expression = 0",
              "Name = Color, Expression = 0" },
            { 10, "Custom Validators", false,
              "Name = Positive, Condition = 0, Error = 0, Error Message = Must be positive",
              "Name = Positive, Condition = 0, Error = 0, Error Message = Must be positive" },
            { 11, "Arguments", false, "Name = Mode; Skip = Y", "Name = Mode; Skip = Y" },
            { 12, "Arguments", true, "Description = Customer; ", "Description = Client; " },
            { 10, nullptr, true, "", "" }, // the control lines of a changed list
            { 12, nullptr, true, "", "" },
            { 11, nullptr, false, "", "" },
        };
        for (const auto &c : cases) {
            for (int side = 0; side < 2; ++side) {
                const auto &rows
                    = side == 0 ? window.Lists.LeftFormItems : window.Lists.RightFormItems;
                const int row = controlListsRow(rows, c.isn, c.property);
                ASSERT_GE(row, 0) << c.isn << " " << (c.property ? c.property : "control");
                const platform::TreeSource *source
                    = window.FormItemsTV(side_handles::pane(side))->source();
                ASSERT_NE(source, nullptr);
                EXPECT_EQ(source->background(row, 3) == changed, c.marked)
                    << c.isn << " " << (c.property ? c.property : "control") << " side " << side;
                if (!c.property)
                    continue;
                EXPECT_EQ(source->text(row, 2), rows[std::size_t(row)].PropName_toShow);
                EXPECT_EQ(source->text(row, 3), QLatin1String(side == 0 ? c.left : c.right))
                    << c.isn << " " << c.property;
            }
        }
        // The painting says which controls lie on the form, and the list keeps it.
        EXPECT_TRUE(
            window.Lists.LeftFormItems[std::size_t(controlListsRow(window.Lists.LeftFormItems, 10))]
                .On_Form);
        // The changed controls are outlined on both pictures from the start.
        for (const auto *selection :
             { &window.LeftSelectedFormItems, &window.RightSelectedFormItems }) {
            std::vector<int> outlined;
            for (const records::TFormItem_Selected &entry : *selection)
                outlined.push_back(entry.IndexToData);
            EXPECT_EQ(outlined,
                      (std::vector<int> { compare_test::kPairEdit, compare_test::kPairSubform }));
        }
        // A click on the edit control's row outlines it alone.
        platform::VirtualTree *tree = window.FormItemsTV(side_handles::pane(0));
        const QRect edit
            = tree->visualRect(tree->indexOfRow(controlListsRow(window.Lists.LeftFormItems, 10)));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, edit.center());
        ASSERT_EQ(window.LeftSelectedFormItems.size(), 1u);
        EXPECT_EQ(window.LeftSelectedFormItems[0].IndexToData, compare_test::kPairEdit);
        compare_test::SaveTestPicture(&window, QStringLiteral("form_control_lists.png"));
        aShown.reject();
    };
    window.OpenFormComparison(controlListsForm(), controlListsForm());
    EXPECT_TRUE(answered);
}

TEST_F(FormControlListsWindowTest, EveryControlOnACorpusPictureHasItsRow)
{
    if (!compareCorpusPair("SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd", "TwoUsers.edp")) {
        if (HasFailure())
            return;
        GTEST_SKIP() << "the corpus is not present";
    }

    const ::model::SideRef leftSide = compare_app::model::CompareSide(0);
    int forms = 0;
    int beyondComparedControls = 0;
    for (const records::TDisplay &display : leftSide.data->Displays) {
        if (compare_app::compare::FindFormIndex(compare_app::model::CompareSide(1),
                                                display.Program_ID, display.Task_ID,
                                                display.Display_ID)
            < 0)
            continue;
        TDrawnForm form;
        form.Program_ID = display.Program_ID;
        form.Task_ID = display.Task_ID;
        form.Display_ID = display.Display_ID;
        TFormViews_form window(look);
        window.AnswerModal = [&](QDialog &aShown) {
            for (int side = 0; side < 2; ++side) {
                const auto &rows
                    = side == 0 ? window.Lists.LeftFormItems : window.Lists.RightFormItems;
                // Every control that can be picked on the picture has its row.
                for (const records::TFormControlGrid &box :
                     window.hitGrid(side_handles::pane(side))) {
                    const QString type = foundation::GetDisplayItemModelName(
                        compare_app::model::CompareSide(side)
                            .data->Display_Items[std::size_t(box.DisplayItemIndex)]
                            .ModelNameID);
                    if (type.contains(QLatin1String("COLUMN"))
                        || type.contains(QLatin1String("_LINE")))
                        continue;
                    EXPECT_GE(compare_app::compare::FindControlRow(rows, box.DisplayItemIndex), 0)
                        << type.toStdString() << " of form " << form.Display_ID << " side " << side;
                    beyondComparedControls += type.contains(QLatin1String("TABLE"))
                        || type.contains(QLatin1String("GROUP"))
                        || type.contains(QLatin1String("SUBFORM"));
                }
            }
            // The left list keeps the picture's order; the right one is put in the left's.
            EXPECT_EQ(controlLinePositions(window.Lists.LeftFormItems),
                      listedPaintedControls(window.paintedItems(side_handles::pane(0))));
            aShown.reject();
        };
        window.OpenFormComparison(form, form);
        ++forms;
    }
    EXPECT_GT(forms, 0);
    // The pair's forms hold tables, group boxes or subforms, which the comparison of two forms
    // leaves out and the window lists.
    EXPECT_GT(beyondComparedControls, 0);
}

// The form's own settings head its property list whether its source stores them or not: a
// size stored as -1 shows the default of the form's interface type, a merge form has no units
// or factors, and a changed class is marked on both sides although no stored property holds
// it.
TEST_F(FormControlListsWindowTest, TheFormsOwnSettingsHeadItsProperties)
{
    struct Head
    {
        const char *model;
        int formClass;
        std::vector<std::pair<const char *, const char *>> rows; // name, value shown
    };
    const Head webClient { "FORM_WEB_CLIENT",
                           1,
                           { { "FormName", "Orders" },
                             { "Class", "1" },
                             { "VerticalFactor", "0" },
                             { "HorizontalFactor", "0" },
                             { "Width", "400" },
                             { "Height", "325" } } };
    const Head merge {
        "FORM_MERGE",
        2,
        { { "FormName", "Orders" }, { "Class", "2" }, { "Width", "0" }, { "Height", "0" } }
    };
    const Head classic { "FORM_GUI0",
                         1,
                         { { "FormName", "Orders" },
                           { "Class", "1" },
                           { "VerticalFactor", "8" },
                           { "HorizontalFactor", "4" },
                           { "Width", "320" },
                           { "Height", "200" } } };
    const struct
    {
        Head left, right;
        bool classMarked;
    } cases[] = { { webClient, merge, true }, { classic, classic, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left.model);
        compare_app::app::ClearAllCompareData();
        compare_test::StoreFormListPair();
        const Head *heads[] = { &c.left, &c.right };
        for (int side = 0; side < 2; ++side) {
            ::model::TComp_Data *stored
                = compare_app::model::compareStore().CompData.writable(side);
            ASSERT_NE(stored, nullptr);
            ASSERT_EQ(stored->Displays.size(), 1u);
            records::TDisplay &form = stored->Displays[0];
            form.Model = QString::fromLatin1(heads[side]->model);
            form.DClass = heads[side]->formClass;
            form.Form_Units = 0;
            form.Width = form.Height = form.Vert_Factor = form.Hor_Factor = -1;
        }
        TFormViews_form window(look);
        bool answered = false;
        window.AnswerModal = [&](QDialog &aShown) {
            answered = true;
            for (int side = 0; side < 2; ++side) {
                SCOPED_TRACE(side);
                const auto &rows = side == 0 ? window.Lists.LeftFormProperties
                                             : window.Lists.RightFormProperties;
                QStringList names;
                for (const records::TCompareProperty &row : rows)
                    names << row.PropName;
                // Each name once, the head first.
                EXPECT_EQ(names.removeDuplicates(), 0) << names.join(u',').toStdString();
                const bool mergeForm
                    = QLatin1String(heads[side]->model) == QLatin1String("FORM_MERGE");
                EXPECT_EQ(names.contains(QStringLiteral("FormUnits")), !mergeForm);
                EXPECT_EQ(names.mid(0, 6),
                          (QStringList { "Comment", "FormName", "Model", "Class", "Area",
                                         "Interface Type" }));
                const platform::TreeSource *source
                    = window.FormPropertiesTV(side_handles::pane(side))->source();
                ASSERT_NE(source, nullptr);
                for (const auto &[name, value] : heads[side]->rows) {
                    const int row = int(names.indexOf(QLatin1String(name)));
                    ASSERT_GE(row, 0) << name;
                    EXPECT_EQ(source->text(row, 1), QLatin1String(value)) << name;
                }
                const int classRow = int(names.indexOf(QStringLiteral("Class")));
                EXPECT_EQ(rows[std::size_t(classRow)].vMode == QLatin1String("C"), c.classMarked);
            }
            aShown.reject();
        };
        window.OpenFormComparison(controlListsForm(), controlListsForm());
        EXPECT_TRUE(answered);
    }
}

// A tag chosen on one side chooses the facing tag of the other side only while moves are
// synchronised between the projects; a property row always chooses its partner.
TEST_F(FormControlListsWindowTest, TagsFollowEachOtherOnlyWhileMovesAreSynchronised)
{
    for (const bool synchronised : { true, false }) {
        SCOPED_TRACE(synchronised);
        compare_app::app::ClearAllCompareData();
        compare_test::StoreFormListPair();
        compare_app::views::ui::TreeViewState shown = look;
        shown.cbSynchronizeMoves = synchronised;
        TFormViews_form window(shown);
        bool answered = false;
        window.AnswerModal = [&](QDialog &aShown) {
            answered = true;
            platform::VirtualTree *leftTags = window.FormTagsTV(side_handles::pane(0));
            platform::VirtualTree *rightTags = window.FormTagsTV(side_handles::pane(1));
            EXPECT_TRUE(window.TagsLabel(side_handles::pane(0))->isVisibleTo(&window));
            EXPECT_EQ(leftTags->lineCount(), 2);
            EXPECT_EQ(rightTags->lineCount(), 2);
            leftTags->setCurrentRow(1);
            EXPECT_EQ(rightTags->selectionModel()->isRowSelected(1), synchronised);
            platform::VirtualTree *leftProperties = window.FormPropertiesTV(side_handles::pane(0));
            platform::VirtualTree *rightProperties = window.FormPropertiesTV(side_handles::pane(1));
            leftProperties->setCurrentRow(2);
            EXPECT_TRUE(rightProperties->selectionModel()->isRowSelected(2));
            aShown.reject();
        };
        window.OpenFormComparison(controlListsForm(), controlListsForm());
        EXPECT_TRUE(answered);
    }
}

} // namespace
