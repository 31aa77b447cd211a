#pragma once
// Two versions of one form side by side: the form of the left project (slot 0) and the form of
// the right project (slot 1) with their properties, their controls (each control followed by
// its property rows) and their tags, filled and marked for the form comparison window; which
// controls the two pictures outline; and the texts the window's trees show of each row.
//
// The control lists are not realigned with filler rows: the right list is put in the order of
// the left one (controls paired by ISN), so that row i of one list faces row i of the other as
// far as the controls pair up.

#include "compare/compared_sides.h"
#include "compare/form_control_comparison.h"
#include "compare_app/compare/project_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"
#include "records/form_item_records.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace compare_app::compare {

// The form shown on one side.
struct TDrawnForm
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    QString DisplayName;
    int MarkDisplayItemID = 0;
    bool vShowVarName = false;
    bool vShowControlName = false;
    bool vShowAttrFormat = false;
};

struct FormPairLists
{
    std::vector<records::TCompareProperty> LeftFormProperties, RightFormProperties;
    std::vector<records::TCompareFormItem> LeftFormItems, RightFormItems;
    std::vector<records::TCompareTag> LeftFormTags, RightFormTags;
};

// The form's position in the side's Displays; -1 when the side has no such form.
int FindFormIndex(::model::SideRef aSide, int aProgram, int aTask, int aDisplayID);

// Marks two control lists (control rows only): with aMode 0 the right list is first rebuilt in
// the order of the left one (each left control takes the first untaken right control of its
// FlowISN; the rest follow in their order). A left control whose right control of the same
// FlowISN differs (read in the sides) marks both "C"; one without such a control is "D"; a
// right control without a left one is "A". vMode_toShow becomes vMode.
void MarkFormItemChanges(int aMode, std::vector<records::TCompareFormItem> &aLeft,
                         std::vector<records::TCompareFormItem> &aRight,
                         ::compare::ComparedSides aSides);

// The texts of a side's control list: each control line its control's name, text and the
// name of the variable it shows; each property row its caption, value and expression number,
// a border style in the words of its control's type, "Connect to" as the kind of task it
// names and the sub-task's number and name after it, and "MustInput" called "Required" on a
// web-client form (aParentFormType) of a source from 14.60 on. "Custom Properties", "Custom
// Validators" and "Arguments" rows show the control's list as labelled pieces; a control line
// of a program naming variables by unique ISNs shows the letters and name of its variable.
void FillControlDisplayTexts(const ProjectSideRef &aSide,
                             std::vector<records::TCompareFormItem> &aRows,
                             const QString &aParentFormType);

// The arguments of a subform control (aItemID on form aFormID of the side's program and task)
// as labelled pieces: "Var = A; ", "Exp = 3; ", "Description = d; ", "Skip = Y".
QString GetSubFormArgumentsText(const ProjectSideRef &aSide, int aProgram, int aTask, int aItemID,
                                int aFormID);

// The rows the window lists of a control beyond those the comparison of two forms reads:
// "Custom Properties", "Custom Validators" and "Arguments" (a subform's own arguments, or the
// control's argument list), each when the control has such a list. They carry no value of
// their own and are compared by the list's text; the window writes what they show.
void AddControlListRows(const ProjectSideRef &aSide, const records::TDisplay_Item &aControl,
                        std::vector<::compare::TProp> &aRows);

// The control lines of a painted form, one per painted control (entry 0 holds none) in the
// order of the picture, without the columns of tables and the lines.
std::vector<records::TCompareFormItem> ConvertPaintedFormItems(const records::TFormItems &aPainted);

// Everything the form comparison window shows of the two forms, filled and marked: the
// controls as each side's painting listed them (aLeftPainted, aRightPainted), each with its
// property rows (changed properties "C"), the form properties paired by name and the tags
// aligned, with the row display texts written. A form missing on a side leaves that side's
// lists empty.
FormPairLists FillFormPairLists(const TDrawnForm &aLeft, const TDrawnForm &aRight,
                                const foundation::CompareOptions &aOptions,
                                const records::TFormItems &aLeftPainted,
                                const records::TFormItems &aRightPainted,
                                const ::compare::ComparedSides &aSides);

// The controls a side's picture outlines: on the left the changed ("C", with aShowChanged) and
// the deleted ("D", with aShowOneSide) controls, on the right the changed and the added ("A")
// ones, each in the colour setting of its mark. Property rows are never outlined.
std::vector<records::TFormItem_Selected>
BuildSelectedFormItems(ProjectSide aSide, const std::vector<records::TCompareFormItem> &aItems,
                       bool aShowChanged, bool aShowOneSide,
                       const foundation::CompareOptions &aOptions);

// The one control a click chose: outlined in the colour of its mark, black when unmarked.
records::TFormItem_Selected SelectedFormItemOf(const records::TCompareFormItem &aRow,
                                               const foundation::CompareOptions &aOptions);

// The row of the control line whose control stands at that position of the side's
// Display_Items; -1 when the list has none.
int FindControlRow(const std::vector<records::TCompareFormItem> &aItems, int aIndexToData);

// The translated short name of a control type ("Edit", "Group", ...); a type the names table
// does not know comes back as it is.
QString ControlTypeText(const QString &aControlType);

// What the trees show of a row, column by column.
QStringList ControlRowTexts(const records::TCompareFormItem &aRow);
QStringList FormPropertyRowTexts(const records::TCompareProperty &aRow);
QStringList TagRowTexts(const records::TCompareTag &aRow);

// Whether either side has form properties.
bool HasFormProperties(const FormPairLists &aLists);

} // namespace compare_app::compare
