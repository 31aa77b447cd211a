#pragma once
// Two small hand-made project sides for the form comparison: program 1, task 1, one classic
// form (id 1) whose controls carry lists of their own. Left and right differ in the edit
// control's custom property (its name) and in the subform's argument (its description); the
// subform shows sub-task 2 of the task (platform id 5) on both sides;
// edit control's validator and the push button's argument are the same on both sides. A
// table with a column, a line and a group box stand beside them, so that the lists of the
// painted controls can be told from those of the comparison of two forms. The form's tags
// table holds two entries.

#include "compare_app/model/project_store.h"
#include "foundation/interned_names.h"
#include "model/project_store.h"

#include <QString>

namespace compare_test {

// Positions in Display_Items of the controls of the form.
enum FormListPairControl {
    kPairEdit = 0,
    kPairButton = 1,
    kPairSubform = 2,
    kPairTable = 3,
    kPairColumn = 4,
    kPairLine = 5,
    kPairGroup = 6,
};

inline records::TDisplay_Item FormListPairControl(int aItem, const char *aType, int aLeft, int aTop,
                                                  int aWidth, int aHeight)
{
    records::TDisplay_Item item;
    item.Program_ID = 1;
    item.Task_ID = 1;
    item.Display_ID = 1;
    item.Item_ID = aItem;
    item.v10_ID = aItem;
    item.ModelNameID = foundation::GetDisplayItemModelID(QString::fromLatin1(aType));
    item.Left = aLeft;
    item.Top = aTop;
    item.Width = aWidth;
    item.Height = aHeight;
    return item;
}

// Stores one side into the next slot of the compare store (slot 0 first, then slot 1).
inline void StoreFormListSide(const char *aCustomProperty, const char *aSubformArgument)
{
    ::model::TComp_Data &d = *::model::sideData(-1);
    d.Programs.resize(2);
    d.Programs[1].Program_ID = 1;
    d.Tasks.emplace_back();
    d.Tasks.back().Program_ID = 1;
    d.Tasks.back().Task_ID = 1;
    d.Tasks.back().Task_No = 1;
    d.Tasks.back().Name = QStringLiteral("Orders");
    // The sub-task the subform shows, known by its platform id 5.
    d.Tasks.emplace_back();
    d.Tasks.back().Program_ID = 1;
    d.Tasks.back().Task_ID = 2;
    d.Tasks.back().UpTask_ID = 1;
    d.Tasks.back().Task_No = 1;
    d.Tasks.back().v10_ID = 5;
    d.Tasks.back().Name = QStringLiteral("Lines");
    records::TDisplay form;
    form.Program_ID = 1;
    form.Task_ID = 1;
    form.Display_ID = 1;
    form.Name = QStringLiteral("Orders");
    form.Model = QStringLiteral("FORM_GUI0");
    form.Width = 120;
    form.Height = 100;
    d.Displays = { form };

    records::TDisplay_Item edit = FormListPairControl(10, "CTRL_GUI0_EDIT", 4, 4, 40, 10);
    edit.Name = QStringLiteral("edtAmount");
    edit.CustomProperties.push_back({});
    edit.CustomProperties.back().Name = QString::fromLatin1(aCustomProperty);
    edit.CustomValidators.push_back({});
    edit.CustomValidators.back().Name = QStringLiteral("Positive");
    edit.CustomValidators.back().ErrorMessage = QStringLiteral("Must be positive");
    records::TDisplay_Item button = FormListPairControl(11, "CTRL_GUI0_PUSH_BUTTON", 50, 4, 30, 12);
    button.Format = QStringLiteral("OK");
    button.Arguments.push_back({});
    button.Arguments.back().Name = QStringLiteral("Mode");
    button.Arguments.back().Skip = true;
    records::TDisplay_Item subform = FormListPairControl(12, "CTRL_GUI0_SUBFORM", 4, 20, 60, 20);
    subform.SubForm_Type = u'T';
    subform.PrgTask_Num = 5;
    records::TDisplay_Item table = FormListPairControl(13, "CTRL_GUI0_TABLE", 4, 44, 80, 30);
    records::TDisplay_Item column = FormListPairControl(14, "CTRL_GUI0_COLUMN", 4, 44, 40, 30);
    column.ISN_Father = 13;
    records::TDisplay_Item line = FormListPairControl(15, "CTRL_GUI0_LINE", 4, 80, 80, 0);
    records::TDisplay_Item group = FormListPairControl(16, "GROUP", 90, 20, 28, 40);
    group.Text = QStringLiteral("Box");
    d.Display_Items = { edit, button, subform, table, column, line, group };

    records::TSubFormArgument argument;
    argument.Program_ID = 1;
    argument.Task_ID = 1;
    argument.Display_ID = 1;
    argument.Display_Item_ID = 12;
    argument.Arg_Name = QString::fromLatin1(aSubformArgument);
    d.Display_SubForms_Args = { argument };
    // Two entries of the form's tags table, the same on both sides.
    for (int number : { 1, 2 }) {
        records::TTag tag;
        tag.Program_ID = 1;
        tag.Task_ID = 1;
        tag.Display_ID = 1;
        tag.TagNo = number;
        tag.Tag_ISN = number;
        tag.Tag_Name = number == 1 ? QStringLiteral("Customer") : QStringLiteral("Amount");
        d.Tags_Table.push_back(tag);
    }
    compare_app::model::BuildNewIndexes();
    compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("Project"), {}, -1);
}

// Left side in slot 0, right side in slot 1.
inline void StoreFormListPair()
{
    StoreFormListSide("Colour", "Customer");
    StoreFormListSide("Color", "Client");
}

} // namespace compare_test
