/*
 * Compares one form of the left project with one of the right and prepares the lists and cell
 * texts that a window shows for the pair. FillFormPairLists drives the work: it finds both forms,
 * turns the painted controls into lines, pairs and marks them, adds their property rows, then does
 * the form properties and the tags. Comparison runs on raw values and the display texts are
 * written afterwards, so that order matters. The control lists pass through the shared comparison
 * store, which is emptied before and after use. The remaining functions turn finished rows into
 * cells, selections and row lookups.
 */
#include "compare_app/compare/form_pair_comparison.h"

#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"
#include "compare/form_comparison.h"
#include "compare/form_control_comparison.h"
#include "compare/form_item_texts.h"
#include "compare_app/compare/data_source_details.h"
#include "compare_app/compare/form_size_units.h"
#include "compare_app/model/project_store.h"
#include "compare_app/model/side_index_ranges.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/property_display_texts.h"
#include "compare_app/text/references.h"
#include "compare_app/text/side_names.h"
#include "foundation/control_type_names.h"
#include "foundation/interned_names.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "model/index_accessors.h"
#include "model/interned_texts.h"
#include "text/expression_text.h"
#include "text/form_texts.h"
#include "text/object_names.h"
#include "text/property_captions.h"
#include "text/property_value_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

#include <algorithm>

namespace compare_app::compare {

using records::TCompareFormItem;
using records::TCompareProperty;
using records::TCompareTag;
using records::TFormItem_Selected;

namespace {

// The marks a row carries in vMode: present on both sides but different, on the left only, on the
// right only. BuildSelectedFormItems compares rows against these same strings, so marking and
// selecting must keep using them together.
const QString kFormPairChanged = QStringLiteral("C");
const QString kFormPairDeleted = QStringLiteral("D");
const QString kFormPairAdded = QStringLiteral("A");

// Turns a form index into its record, or nullptr when the side is empty or the index is out of
// range. The -1 that FindFormIndex gives for a form it did not find therefore passes through here
// without a check by the caller. The pointer leads into the side's own Displays vector and holds
// only while that vector is not resized.
const records::TDisplay *formPairDisplayOf(const ProjectSideRef &aSide, int aIndex)
{
    const ::model::SideRef side = aSide.Rows;
    if (!side || aIndex < 0 || aIndex >= int(side.data->Displays.size()))
        return nullptr;
    return &side.data->Displays[std::size_t(aIndex)];
}

// Does for controls what formPairDisplayOf does for forms: a row's IndexToData is a position in
// Display_Items, and an index out of range gives nullptr. The pointer belongs to the side's data,
// not to the caller.
const records::TDisplay_Item *formPairControlOf(const ::model::SideRef &aSide, int aIndex)
{
    if (!aSide || aIndex < 0 || aIndex >= int(aSide.data->Display_Items.size()))
        return nullptr;
    return &aSide.data->Display_Items[std::size_t(aIndex)];
}

// Tells whether a pair of lines already matched by MarkFormItemChanges stands for controls with
// different records. The lines hold only indexes, so the stored records are fetched from their own
// sides first.
bool formPairControlsDiffer(const TCompareFormItem &aLeft, const TCompareFormItem &aRight,
                            ::compare::ComparedSides aSides)
{
    const records::TDisplay_Item *left = formPairControlOf(aSides.left, aLeft.IndexToData);
    const records::TDisplay_Item *right = formPairControlOf(aSides.right, aRight.IndexToData);
    // With at least one record absent, comparing the pointers gives the answer: two nulls count as
    // equal, one null against a record counts as a difference.
    if (!left || !right)
        return left != right;
    return ::compare::CompareFormControlRecords(aSides.left, aSides.right, *left, *right);
}

// Carries a compared form property over to the row type that the display texts are written on. The
// marks, line colour and blank-line flag must come along, because the comparison has already been
// made by then; the _toShow name, value and expression are not set here, as FillFormPairLists has
// them written later.
TCompareProperty formPairPropertyRow(const records::TFormProperty &aRow)
{
    TCompareProperty row;
    row.Level = aRow.Level;
    row.ProgramID = aRow.Program_ID;
    row.TaskID = aRow.Task_ID;
    row.Display_ID = aRow.Display_ID;
    row.PropName = aRow.PropName;
    row.PropValue = aRow.PropValue;
    row.ExprID = aRow.Expression;
    row.PropValueForCompare = aRow.PropValueForCompare;
    row.ComparePropValueForCompare = aRow.ComparePropValueForCompare;
    row.IndexToData = aRow.IndexToData;
    row.LineBGColor = aRow.LineBGColor;
    row.BlankLine = aRow.BlankLine;
    row.FlowISN = aRow.FlowISN;
    row.vMode_toShow = aRow.vMode_toShow;
    row.vMode = aRow.vMode;
    row.PropertyNameID = aRow.PropertyNameID;
    row.MagicComponentID = aRow.Magic_Component_ID;
    return row;
}

// Converts row for row, blank lines included, so the left and right lists keep the alignment the
// comparison gave them.
std::vector<TCompareProperty> formPairPropertyRows(const std::vector<records::TFormProperty> &aRows)
{
    std::vector<TCompareProperty> rows;
    rows.reserve(aRows.size());
    for (const records::TFormProperty &row : aRows)
        rows.push_back(formPairPropertyRow(row));
    return rows;
}

// The size defaults of a form whose width, height or factors are stored as -1, by its
// interface type; a merge form has no factors.
QString formPairDefaultValue(const QString &aInterfaceType, const QString &aName)
{
    // The three flags are tested in turn and the vertical factor is what remains. For example,
    // HorizontalFactor gives "4" and VerticalFactor "8" on an ordinary form, while both give "0"
    // on a web client form.
    const bool width = aName == QLatin1String("Width");
    const bool height = aName == QLatin1String("Height");
    const bool horizontal = aName == QLatin1String("HorizontalFactor");
    if (aInterfaceType == QLatin1String("FORM_MERGE"))
        return width || height ? QStringLiteral("0") : QString();
    if (aInterfaceType == QLatin1String("FORM_WEB_CLIENT"))
        return width ? QStringLiteral("400") : height ? QStringLiteral("325") : QStringLiteral("0");
    return width     ? QStringLiteral("320")
        : height     ? QStringLiteral("200")
        : horizontal ? QStringLiteral("4")
                     : QStringLiteral("8");
}

// The form's own settings head its property list: comment, name, model, class, area,
// interface type, units and factors (a merge form has none) and its size, each present
// whether stored or not, with the defaults of its interface type for a size stored as -1.
// The stored properties follow, those the head already shows left out, so that no name
// stands twice.
std::vector<records::TFormProperty> formPairProperties(const ProjectSideRef &aSide, int aIndex)
{
    // An unknown form gives an empty list, so the comparison then sees properties on the other
    // side only.
    const records::TDisplay *form = formPairDisplayOf(aSide, aIndex);
    if (form == nullptr)
        return {};
    std::vector<records::TFormProperty> rows;
    // Appends one head row with the form's own keys and index. An expression number of zero or
    // less is stored as 0, meaning that the row has none.
    const auto add
        = [&](const char *aName, const QString &aValue, int aExpression = 0, int aComponent = 0) {
              records::TFormProperty row;
              row.Program_ID = form->Program_ID;
              row.Task_ID = form->Task_ID;
              row.Display_ID = form->Display_ID;
              row.PropName = QString::fromLatin1(aName);
              row.PropValue = aValue;
              row.Expression = aExpression > 0 ? aExpression : 0;
              row.Magic_Component_ID = aComponent;
              row.IndexToData = aIndex;
              rows.push_back(std::move(row));
          };
    // Only -1 stands for a value that was not set. A Width of -1 on a FORM_WEB_CLIENT form gives
    // "400", whereas a stored 0 stays "0".
    const auto sized = [&](const char *aName, int aStored) {
        return aStored == -1 ? formPairDefaultValue(form->Model, QString::fromLatin1(aName))
                             : QString::number(aStored);
    };
    add("Comment", ::model::GetCommentText(aSide.Rows, form->Comment));
    add("FormName", form->Name);
    // The 0 fills the expression parameter so that the component can follow it; the row needs both
    // the model's number and its component to tell which model is meant.
    add("Model", QString::number(form->Model_ID), 0, form->Magic_Component_ID);
    add("Class", QString::number(form->DClass));
    add("Area", form->Area.isNull() ? QString() : QString(form->Area));
    add("Interface Type",
        foundation::TranslatePhrase(foundation::TranslateMagicName(form->Model, 0)));
    // Matches the merge case of formPairDefaultValue, which has no default for a factor and would
    // return an empty text for one.
    const bool merge = form->Model == QLatin1String("FORM_MERGE");
    if (!merge) {
        add("FormUnits", QString::number(form->Form_Units));
        add("VerticalFactor", sized("VerticalFactor", form->Vert_Factor));
        add("HorizontalFactor", sized("HorizontalFactor", form->Hor_Factor));
    }
    add("Width", sized("Width", form->Width), form->Width_Expr);
    add("Height", sized("Height", form->Height), form->Height_Expr);
    // Names of stored properties that are dropped because the head covers them. The test does not
    // look at the interface type, so on a merge form stored units and factors are left out too,
    // although the head has no rows for them. A name added to the head that can also be stored
    // belongs in this list.
    static const char *const kInTheHead[]
        = { "_Comment",       "FormName",         "Model", "Area",  "FormUnits",
            "VerticalFactor", "HorizontalFactor", "Width", "Height" };
    // The returned list is a temporary that lives until the loop ends, so its rows can be moved
    // out instead of copied. They keep their stored order behind the head.
    for (records::TFormProperty &row : ::compare::FillFormProperties(aSide.Rows, aIndex)) {
        if (std::none_of(std::begin(kInTheHead), std::end(kInTheHead),
                         [&](const char *aName) { return row.PropName == QLatin1String(aName); }))
            rows.push_back(std::move(row));
    }
    return rows;
}

// Decides by the control's type name whether its arguments are looked up in the side's separate
// subform argument list or taken from the control record. AddControlListRows and formPairListText
// both rely on it, so the compared and the shown text come from the same source.
bool formPairIsSubform(const records::TDisplay_Item &aControl)
{
    const QString type = foundation::GetDisplayItemModelName(aControl.ModelNameID);
    return type == QLatin1String("CTRL_GUI0_SUBFORM")
        || type == QLatin1String("CTRL_RICH_CLIENT_SUBFORM")
        || type == QLatin1String("CTRL_WEB_CLIENT_SUBFORM");
}

// The list texts a control's property row shows in place of its raw value; false for rows
// that are not such a list.
bool formPairListText(const ProjectSideRef &aSide, const ::model::SideRef &aFrom,
                      const records::TDisplay_Item &aControl, const QString &aName, QString &aText)
{
    const int program = aControl.Program_ID;
    const int task = aControl.Task_ID;
    // These names must stay the same as the ones AddControlListRows gives its rows, since the name
    // is the only link between a row and the list whose text it shows. The list is read afresh
    // here for display, and the builder gets true where the comparison text is built with false.
    if (aName == QLatin1String("Custom Properties")) {
        std::vector<records::TCustomProperty> list;
        ::text::GetDisplayItemCustomProperties(aFrom, program, task, list, aControl.Item_ID,
                                               aControl.Display_ID);
        ::compare::BuildCustomPropertiesText(aFrom, program, task, list, true, aText);
        return true;
    }
    if (aName == QLatin1String("Custom Validators")) {
        std::vector<records::TCustomValidator> list;
        ::text::GetDisplayItemCustomValidators(aFrom, program, task, list, aControl.Item_ID,
                                               aControl.Display_ID);
        ::compare::BuildCustomValidatorsText(aFrom, program, task, list, true, aText);
        return true;
    }
    if (aName == QLatin1String("Arguments")) {
        // A subform's arguments are kept apart from the control, by program and task.
        if (formPairIsSubform(aControl))
            aText = GetSubFormArgumentsText(aSide, program, task, aControl.Item_ID,
                                            aControl.Display_ID);
        else
            ::compare::BuildArgumentsText(aFrom, program, task, aControl.Arguments, aText);
        return true;
    }
    return false;
}

} // namespace

// Writes a subform's arguments as one line of "name = value; " parts, in stored order. An argument
// adds only the parts it has: one with variable B and expression 3 gives "Var = B; Exp = 3; ",
// with the labels translated. The result is both compared and shown, and it is empty when the side
// has no data or no argument matches.
QString GetSubFormArgumentsText(const ProjectSideRef &aSide, int aProgram, int aTask, int aItemID,
                                int aFormID)
{
    const ::model::SideRef side = aSide.Rows;
    QString text;
    if (!side)
        return text;
    const std::vector<records::TSubFormArgument> &rows = side.data->Display_SubForms_Args;
    // The index narrows the search to a range of rows for the program and task, so the whole list
    // need not be walked.
    const ::model::IndexRange range = compare_app::model::GetDisplaySubFormsArgsIndexRange_Comps(
        aSide.lookupSlot(), aProgram, aTask);
    // The bounds are clamped to the list, so a range with a negative Stop runs no iteration and
    // one that reaches past the end stops at the last row.
    for (int i = std::max(range.Start, 0); i <= range.Stop && i < int(rows.size()); ++i) {
        const records::TSubFormArgument &row = rows[std::size_t(i)];
        // A task can hold several forms and subforms, so the form and the control must match as
        // well; program and task are checked again on the row itself.
        if (row.Program_ID != aProgram || row.Task_ID != aTask || row.Display_ID != aFormID
            || row.Display_Item_ID != aItemID)
            continue;
        if (row.v10_VariableID > 0)
            text += foundation::TranslateUIText(QStringLiteral("Var")) + QStringLiteral(" = ")
                + ::text::GetFieldLetters(side, aProgram, aTask, row.v10_VariableID,
                                          row.v10_ParentID)
                + QStringLiteral("; ");
        // The stored number is the expression's internal one; the text shows the number found for
        // it within the task.
        if (row.Expression > 0)
            text += foundation::TranslateUIText(QStringLiteral("Exp")) + QStringLiteral(" = ")
                + QString::number(
                        ::text::GetExpressionIDByFlowISN(side, aProgram, aTask, row.Expression))
                + QStringLiteral("; ");
        if (!row.Arg_Name.isEmpty())
            text += foundation::TranslateUIText(QStringLiteral("Description"))
                + QStringLiteral(" = ") + row.Arg_Name + QStringLiteral("; ");
        if (row.Skip)
            text += foundation::TranslateUIText(QStringLiteral("Skip")) + QStringLiteral(" = ")
                + QStringLiteral("Y");
    }
    return text;
}

// Adds the rows for a control's custom properties, validators and arguments to its property rows.
// FillFormPairLists hands this to the shared routine as a callback, so the rows are in place
// before CompareFormItemProperties runs. A list that is empty on the control gets no row.
void AddControlListRows(const ProjectSideRef &aSide, const records::TDisplay_Item &aControl,
                        std::vector<::compare::TProp> &aRows)
{
    const ::model::SideRef side = aSide.Rows;
    const int program = aControl.Program_ID;
    const int task = aControl.Task_ID;
    // The lists show nothing of their own as a value: the window writes their text, and they
    // are compared by it.
    const auto listRow = [&](const char *aName, const QString &aCompareText) {
        ::compare::TProp row;
        row.PropName = QString::fromLatin1(aName);
        row.ComparePropValueForCompare = true;
        row.PropValueForCompare = aCompareText;
        aRows.push_back(std::move(row));
    };
    // One buffer serves the lists in turn and is cleared before each later use, so that no text of
    // the previous list can end up in the next row.
    QString text;
    if (!aControl.CustomProperties.empty()) {
        ::compare::BuildCustomPropertiesText(side, program, task, aControl.CustomProperties, false,
                                             text);
        listRow("Custom Properties", text);
    }
    if (!aControl.CustomValidators.empty()) {
        text.clear();
        ::compare::BuildCustomValidatorsText(side, program, task, aControl.CustomValidators, false,
                                             text);
        listRow("Custom Validators", text);
    }
    if (!aControl.Arguments.empty()) {
        text.clear();
        ::compare::BuildArgumentsText(side, program, task, aControl.Arguments, text);
        listRow("Arguments", text);
    }
    // This row does not depend on the control's own Arguments list, and it is added even when the
    // text is empty, so a subform has an "Arguments" row on whichever side it stands.
    if (formPairIsSubform(aControl))
        listRow(
            "Arguments",
            GetSubFormArgumentsText(aSide, program, task, aControl.Item_ID, aControl.Display_ID));
}

// Writes the shown texts into one side's finished control list. The list must be in the order
// FillFormPairLists leaves it, a control line (Level 0) followed by its property rows, because the
// property rows are read in the light of the control line last met.
void FillControlDisplayTexts(const ProjectSideRef &aSide, std::vector<TCompareFormItem> &aRows,
                             const QString &aParentFormType)
{
    const ::model::SideRef side = aSide.Rows;
    // State carried from row to row: the current control's type, what it connects to and its
    // record. The record is null until a control line with a valid index has been met, and while
    // it is null no list texts are written.
    QString controlType;
    QString connectTo;
    const records::TDisplay_Item *control = nullptr;
    for (TCompareFormItem &row : aRows) {
        if (row.Level == 0) {
            controlType = row.Control_type;
            // Without this reset, a "Connect to" value of the previous control could decide how
            // this control's task number is shown.
            connectTo.clear();
            control = formPairControlOf(side, row.IndexToData);
            // The control line names the control, the variable it shows and its text.
            if (const records::TDisplay_Item *item = control) {
                row.Control_name = item->Name;
                // A control without a text of its own shows its format instead.
                row.Display_Text = item->Text.isEmpty() ? item->Format : item->Text;
                bool number = false;
                // Tells letters from a plain number. "AB" is looked up as a variable and gives its
                // name, while "12" or an empty text leaves Name empty.
                row.Variable_AA.trimmed().toInt(&number);
                row.Name = row.Variable_AA.trimmed().isEmpty() || number
                    ? QString()
                    : compare_app::text::GetVariableNameByLetters(
                        aSide.lookupSlot(), row.Program_ID, row.Task_ID, row.Variable_AA);
                // Sources naming variables by unique ISNs keep the variable by its ISN only.
                if (item->Data_v10_ID > 0
                    && compare_app::readers::ProgramHasUniqueISN(aSide.lookupSlot(),
                                                                 row.Program_ID)) {
                    // Replaces both the letters and the name set above, this time found through
                    // the ISN and its parent.
                    row.Variable_AA = ::text::GetFieldLetters(
                        side, row.Program_ID, row.Task_ID, item->Data_v10_ID, item->Data_Parent_ID);
                    row.Name = ::text::GetVariableName(side, row.Program_ID, row.Task_ID,
                                                       item->Data_v10_ID, item->Data_Parent_ID);
                }
            }
            continue;
        }
        // The property rows are built without the program and task; the lookups below need
        // those of their control.
        if (control && row.Program_ID == 0) {
            // Only rows without a program are filled in; a row that already has one keeps its
            // keys.
            row.Program_ID = control->Program_ID;
            row.Task_ID = control->Task_ID;
            row.Display_ID = control->Display_ID;
        }
        // The general texts are written first, and the branches below overwrite them for the
        // properties that need more than this call is given, such as the control's type or an
        // earlier row's value.
        const ::text::TPropertyLineTexts texts = ::text::FormatPropertyLine(
            side, row.PropName, row.PropValue, QString(), ::text::vkOther,
            ::text::TReferenceContext {}, row.Expression, row.Program_ID, row.Task_ID);
        // When the formatter gives no caption, the property's display name is used, so the row is
        // not left to an empty caption.
        row.PropName_toShow = texts.Caption.isEmpty()
            ? ::text::GetPropertyDisplayName(row.PropName, true)
            : texts.Caption;
        row.PropValue_toShow = texts.Value;
        row.Expression_toShow = texts.ExpressionNumber;
        if (row.PropName == QLatin1String("BorderStyle")) {
            compare_app::text::DecodeBorderStyleText(row.PropName, row.PropValue,
                                                     foundation::GetDisplayItemModelID(controlType),
                                                     row.PropValue_toShow, true);
        } else if (row.PropName == QLatin1String("Connect to")) {
            // The raw value is kept for the task number row, which must come after this one in the
            // same control's rows. "T" there makes the number be read as a sub-task.
            connectTo = row.PropValue;
            row.PropValue_toShow
                = foundation::TranslatePhrase(foundation::GetTaskKindName(row.PropValue));
        } else if ((row.PropName == QLatin1String("TaskNumber")
                    || row.PropName == QLatin1String("PRG/TSK num"))
                   && connectTo == QLatin1String("T")) {
            // The shared rows call the number "PRG/TSK num"; a sub-task shows as its path and
            // name under either caption.
            const int task = ::text::GetTaskIDFromV10ID(side, row.Program_ID, row.Task_ID,
                                                        row.PropValue.toInt());
            // Shows the task's number text, a space and its name. The stored number has first been
            // turned into the task's ID within the program, because both lookups go by that ID.
            row.PropValue_toShow = ::text::GetTaskNumberText(side, row.Program_ID, task)
                + QStringLiteral(" ") + ::text::GetTaskName(side, row.Program_ID, task);
        } else if (row.PropName == QLatin1String("MustInput")) {
            // Web client forms of sources from 14.60 on call it "Required".
            const QString version
                = compare_app::text::GetProgramSourceVersion(aSide.lookupSlot(), row.Program_ID);
            const bool webClient = aParentFormType == QLatin1String("FORM_WEB_CLIENT")
                || aParentFormType == QLatin1String("Web Client Display");
            if (webClient && version.left(2).toInt() > 13 && version.mid(2, 3).toInt() >= 60)
                row.PropName_toShow = foundation::TranslatePhrase(QStringLiteral("Required"));
        } else if (control) {
            // The returned flag is not needed: for a property that is not a list, the text stays
            // as the formatter wrote it.
            formPairListText(aSide, side, *control, row.PropName, row.PropValue_toShow);
        }
    }
}

namespace {

// Gives the number under which an expression is shown, or an empty text when the lookup finds no
// positive one, so that a cell stays blank instead of showing 0.
QString formPairExpressionNumber(const ::model::SideRef &aSide, const TCompareTag &aRow,
                                 int aFlowISN)
{
    const int id = ::text::GetExpressionIDByFlowISN(aSide, aRow.Program_ID, aRow.Task_ID, aFlowISN);
    return id > 0 ? QString::number(id) : QString();
}

// Fetches the expression's text by its internal number and then has the literals in it translated,
// using the program and task of the tag row for both steps.
QString formPairExpressionText(const ::model::SideRef &aSide, const TCompareTag &aRow, int aFlowISN)
{
    return ::text::TranslateExpressionLiterals(
        aSide,
        ::text::GetExpressionTextByFlowISN(aSide, aRow.Program_ID, aRow.Task_ID, false, aFlowISN),
        aRow.Program_ID, aRow.Task_ID);
}

// Fills the shown columns of one side's tags. It runs after CompareFormTags and changes no mark,
// so what it writes has no part in the comparison.
void fillFormPairTagTexts(const ::model::SideRef &aSide, std::vector<TCompareTag> &aRows)
{
    for (TCompareTag &row : aRows) {
        row.Tag_Name_toShow = row.Tag_Name;
        if (row.Tag_Name_Exp > 0) {
            row.Tag_Name_Exp_toShow = formPairExpressionNumber(aSide, row, row.Tag_Name_Exp);
            // When an expression supplies the tag's name, its text replaces the stored name and
            // its number goes to the column beside it.
            row.Tag_Name_toShow = formPairExpressionText(aSide, row, row.Tag_Name_Exp);
        }
        if (row.Tag_Expr > 0) {
            row.Tag_Expr_toShow = formPairExpressionNumber(aSide, row, row.Tag_Expr);
            row.Field_Name = formPairExpressionText(aSide, row, row.Tag_Expr);
        }
        if (row.Tag_Picture_Expr > 0)
            row.Tag_Picture_Expr_toShow
                = formPairExpressionNumber(aSide, row, row.Tag_Picture_Expr);
        // This comes after the expression on purpose: both write Field_Name, so for a tag that has
        // a variable as well as an expression the variable's name is the one that stays, while the
        // expression's number remains in its own column.
        if (row.v10_VariableID > 0) {
            row.VariableAA = ::text::GetFieldLetters(aSide, row.Program_ID, row.Task_ID,
                                                     row.v10_VariableID, row.v10_ParentID);
            row.Field_Name = ::text::GetVariableName(aSide, row.Program_ID, row.Task_ID,
                                                     row.v10_VariableID, row.v10_ParentID);
        }
    }
}

} // namespace

// Finds a form's position in the side's Displays by program, task and form ID, returning the first
// match. The result is -1 when the side has no data or no such form, and callers test for a
// negative value before using it.
int FindFormIndex(::model::SideRef aSide, int aProgram, int aTask, int aDisplayID)
{
    const ::model::SideRef &side = aSide;
    if (!side)
        return -1;
    const ::model::IndexRange range = ::model::GetDisplaysIndexRange_Comps(side, aProgram, aTask);
    // The range from the index is clamped to the list, and the three keys are checked on each row,
    // so a range wider than the task does no harm.
    for (int f = std::max(range.Start, 0); f <= range.Stop && f < int(side.data->Displays.size());
         ++f) {
        const records::TDisplay &form = side.data->Displays[std::size_t(f)];
        if (form.Program_ID == aProgram && form.Task_ID == aTask && form.Display_ID == aDisplayID)
            return f;
    }
    return -1;
}

// Pairs the control lines of both sides by FlowISN and writes the marks. It expects the lists to
// hold control lines only, as it treats each entry as a control. Mode 0 also puts the right list
// into the left list's order; other modes leave the order alone.
void MarkFormItemChanges(int aMode, std::vector<TCompareFormItem> &aLeft,
                         std::vector<TCompareFormItem> &aRight, ::compare::ComparedSides aSides)
{
    if (aLeft.empty() && aRight.empty())
        return;
    if (aMode == 0) {
        // Rows found on the left come first, in left order, and the rest follow in their own
        // order. With left 5, 7, 9 and right 7, 8, 5 the right list becomes 5, 7, 8. The flags let
        // a right row be taken once only, so of two right rows with the same FlowISN the second is
        // neither lost nor doubled.
        std::vector<bool> taken(aRight.size(), false);
        std::vector<TCompareFormItem> ordered;
        ordered.reserve(aRight.size());
        for (const TCompareFormItem &left : aLeft) {
            for (std::size_t r = 0; r < aRight.size(); ++r) {
                if (!taken[r] && aRight[r].FlowISN == left.FlowISN) {
                    taken[r] = true;
                    ordered.push_back(aRight[r]);
                    break;
                }
            }
        }
        for (std::size_t r = 0; r < aRight.size(); ++r) {
            if (!taken[r])
                ordered.push_back(aRight[r]);
        }
        aRight = std::move(ordered);
    }
    // Sized and indexed for the right list as it now stands, after any reordering. In the example
    // above, 5 and 7 are paired, 9 on the left is marked "D" and 8 on the right "A".
    std::vector<bool> paired(aRight.size(), false);
    for (TCompareFormItem &left : aLeft) {
        bool found = false;
        for (std::size_t r = 0; r < aRight.size(); ++r) {
            if (aRight[r].FlowISN != left.FlowISN)
                continue;
            found = true;
            paired[r] = true;
            // Equal controls get no mark here and keep the vMode they came with. The scan goes on
            // after a match, so a left row is compared with each right row that shares its
            // FlowISN.
            if (formPairControlsDiffer(left, aRight[r], aSides)) {
                left.vMode = kFormPairChanged;
                aRight[r].vMode = kFormPairChanged;
            }
        }
        if (!found)
            left.vMode = kFormPairDeleted;
    }
    for (std::size_t r = 0; r < aRight.size(); ++r) {
        if (!paired[r])
            aRight[r].vMode = kFormPairAdded;
    }
    // Copied last, when the marks are settled, so that the shown mark of a control line starts out
    // equal to its real one.
    for (TCompareFormItem &row : aLeft)
        row.vMode_toShow = row.vMode;
    for (TCompareFormItem &row : aRight)
        row.vMode_toShow = row.vMode;
}

// Turns the painted controls of a form into the control lines that are compared and listed. The
// property rows are added later, so each line made here has Level 0.
std::vector<TCompareFormItem> ConvertPaintedFormItems(const records::TFormItems &aPainted)
{
    std::vector<TCompareFormItem> lines;
    // Entry 0 holds no control.
    for (std::size_t i = 1; i < aPainted.size(); ++i) {
        const records::TFormItem &item = aPainted[i];
        const QString type = foundation::GetDisplayItemModelName(item.ModelNameID);
        // A table's columns are drawn as part of it, and a line has nothing to compare.
        static const char *const kNotListed[]
            = { "CTRL_GUI0_COLUMN",       "CTRL_GUI1_COLUMN", "CTRL_RICH_CLIENT_COLUMN",
                "CTRL_WEB_CLIENT_COLUMN", "CTRL_GUI0_LINE",   "CTRL_GUI1_LINE" };
        if (std::any_of(std::begin(kNotListed), std::end(kNotListed),
                        [&](const char *aType) { return type == QLatin1String(aType); }))
            continue;
        TCompareFormItem line;
        line.Level = 0;
        line.Program_ID = item.Program_ID;
        line.Task_ID = item.Task_ID;
        line.Display_ID = item.DisplayID;
        // Position in the painted list, which differs from the line's place in the result once
        // entry 0 and the unlisted types are passed over. IndexToData below is the position in the
        // stored records instead.
        line.Index = int(i);
        line.Control_type = type;
        line.Control_name = item.Control_Name;
        line.Name = item.Name;
        line.Typ = item.Typ;
        line.Picture = item.Picture;
        line.Display_Text = item.Display_Text;
        line.On_Form = item.On_Form;
        line.Table_ID = item.Table_ID;
        line.Table_Name = item.Table_Name;
        line.Column_ID = item.Column_ID;
        line.Column_Name = item.Column_Name;
        line.Virtual_Type = item.Virtual_Type;
        line.Variable_AA = item.Variable_AA;
        line.Variable_ISN = item.Variable_ISN;
        line.Variable_Parent_ISN = item.Variable_Parent_ISN;
        line.DataExprISN = item.DataExprISN;
        line.DataExprID = item.DataExprID;
        line.DotNetObject_ISN = item.DotNetObject_ISN;
        line.DotNetObject_ParentISN = item.DotNetObject_ParentISN;
        line.IndexToData = item.IndexToData;
        // The key by which MarkFormItemChanges pairs controls between the sides.
        line.FlowISN = item.v10_ID;
        // A table comes before the virtual type: table 12 named Orders gives "#12 Orders", and
        // only without a table does "P" or "V" choose the word. Anything else leaves the data
        // source empty.
        if (item.Table_ID > 0)
            line.vDataSource = QStringLiteral("#") + QString::number(item.Table_ID)
                + QStringLiteral(" ") + item.Table_Name;
        else if (item.Virtual_Type == QLatin1String("P"))
            line.vDataSource = foundation::TranslatePhrase(QStringLiteral("Parameter"));
        else if (item.Virtual_Type == QLatin1String("V"))
            line.vDataSource = foundation::TranslatePhrase(QStringLiteral("Virtual"));
        line.vColumn = item.Column_Name;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Builds the complete result for a pair of drawn forms: controls with their properties, form
// properties, and tags. Either form may be absent; its lists then start empty and the other side's
// rows are compared against nothing. It uses the one shared comparison store, so two calls must
// not overlap, nor may other work on the store's form item lists run meanwhile.
FormPairLists FillFormPairLists(const TDrawnForm &aLeft, const TDrawnForm &aRight,
                                const foundation::CompareOptions &aOptions,
                                const records::TFormItems &aLeftPainted,
                                const records::TFormItems &aRightPainted,
                                const ::compare::ComparedSides &aSides)
{
    FormPairLists lists;
    const ::compare::ComparedSides &sides = aSides;
    const ProjectSideRef leftSide = sideOf(aSides, ProjectSide::Left);
    const ProjectSideRef rightSide = sideOf(aSides, ProjectSide::Right);
    const int leftForm = FindFormIndex(leftSide, aLeft.Program_ID, aLeft.Task_ID, aLeft.Display_ID);
    const int rightForm
        = FindFormIndex(rightSide, aRight.Program_ID, aRight.Task_ID, aRight.Display_ID);

    // The controls as the pictures show them, paired and marked, then each followed by its
    // property rows with the control's own lists among them; the shared routines work on the
    // comparison store's two control lists.
    ::compare::ComparisonStore &store = ::compare::comparisonStore();
    // Emptied first, because a side whose form is not found assigns nothing and would otherwise
    // keep the rows of an earlier comparison.
    store.Left_FormItems.clear();
    store.Right_FormItems.clear();
    if (leftForm >= 0)
        store.Left_FormItems = ConvertPaintedFormItems(aLeftPainted);
    if (rightForm >= 0)
        store.Right_FormItems = ConvertPaintedFormItems(aRightPainted);
    // Must come before the property rows are added, since the pairing goes by FlowISN and takes
    // each entry for a control.
    MarkFormItemChanges(0, store.Left_FormItems, store.Right_FormItems, sides);
    ::compare::AddFormControlPropertyRows(
        sides,
        [left = sides.left.data](const ::model::SideRef &aSide,
                                 const records::TDisplay_Item &aControl,
                                 std::vector<::compare::TProp> &aRows) {
            // The shared routine passes on only the data reference, so the side is recognised by
            // comparing the data's address with the left one.
            const ProjectSide which = aSide.data == left ? ProjectSide::Left : ProjectSide::Right;
            AddControlListRows(ProjectSideRef { which, aSide }, aControl, aRows);
        });
    ::compare::CompareFormItemProperties(false);
    // Taken over by move once the comparison is done; the texts below are written on the result's
    // own lists, not on the store.
    lists.LeftFormItems = std::move(store.Left_FormItems);
    lists.RightFormItems = std::move(store.Right_FormItems);
    // A moved-from vector is valid but its content is not specified, so clearing gives the next
    // user of the store truly empty lists.
    store.Left_FormItems.clear();
    store.Right_FormItems.clear();
    const records::TDisplay *leftDisplay = formPairDisplayOf(leftSide, leftForm);
    const QString parentFormType = leftDisplay ? leftDisplay->Model : QString();
    FillControlDisplayTexts(leftSide, lists.LeftFormItems, parentFormType);
    FillControlDisplayTexts(rightSide, lists.RightFormItems, parentFormType);

    // The form properties paired by name, shown in the form's units.
    ::compare::ComparedRows<records::TFormProperty> properties = ::compare::CompareFormProperties(
        formPairProperties(leftSide, leftForm), formPairProperties(rightSide, rightForm), aOptions);
    lists.LeftFormProperties = formPairPropertyRows(properties.left);
    lists.RightFormProperties = formPairPropertyRows(properties.right);
    // Writes the shown names and values on the converted rows. The comparison above has already
    // used the raw values, so this wording cannot create or hide a difference.
    compare_app::text::FillPropertyDisplayTexts(leftSide.lookupSlot(), lists.LeftFormProperties,
                                                true, 0, 0);
    compare_app::text::FillPropertyDisplayTexts(rightSide.lookupSlot(), lists.RightFormProperties,
                                                true, 0, 0);
    // Applied after the general texts, with each side's own unit setting, since the two forms may
    // be stored in different units. A side without a form is left as it is.
    if (const records::TDisplay *form = formPairDisplayOf(leftSide, leftForm))
        ApplyFormUnits(lists.LeftFormProperties, form->Form_Units);
    if (const records::TDisplay *form = formPairDisplayOf(rightSide, rightForm))
        ApplyFormUnits(lists.RightFormProperties, form->Form_Units);

    // The tags aligned.
    ::compare::ComparedRows<TCompareTag> tags = ::compare::CompareFormTags(
        leftForm >= 0 ? ::compare::FillFormTags(sides.left, leftForm) : std::vector<TCompareTag> {},
        rightForm >= 0 ? ::compare::FillFormTags(sides.right, rightForm)
                       : std::vector<TCompareTag> {},
        aOptions, ::compare::SectionFormItemTests(aOptions, sides).tags);
    lists.LeftFormTags = std::move(tags.left);
    lists.RightFormTags = std::move(tags.right);
    // The tag texts need the program and task of their own side, so each list is filled from the
    // side it came from.
    fillFormPairTagTexts(sides.left, lists.LeftFormTags);
    fillFormPairTagTexts(sides.right, lists.RightFormTags);
    return lists;
}

// Picks the controls to be framed on a form's picture, each with its mark and the colour that goes
// with it. The two switches choose changed controls and controls found on this side only; with
// both off the result is empty.
std::vector<TFormItem_Selected> BuildSelectedFormItems(ProjectSide aSide,
                                                       const std::vector<TCompareFormItem> &aItems,
                                                       bool aShowChanged, bool aShowOneSide,
                                                       const foundation::CompareOptions &aOptions)
{
    // A control on one side only is marked "D" on the left and "A" on the right, so the side
    // decides which mark the aShowOneSide switch looks for.
    const QString &oneSideMark = aSide == ProjectSide::Left ? kFormPairDeleted : kFormPairAdded;
    std::vector<TFormItem_Selected> selection;
    for (const TCompareFormItem &row : aItems) {
        // Property rows also carry marks, but only a control line stands for something that can be
        // framed.
        if (row.Level != 0)
            continue;
        if ((aShowChanged && row.vMode == kFormPairChanged)
            || (aShowOneSide && row.vMode == oneSideMark)) {
            TFormItem_Selected entry;
            entry.IndexToData = row.IndexToData;
            // Starts at 0 so that the colour has a defined value before the lookup is given it to
            // fill.
            records::RgbColor colour = 0;
            ::compare::GetMarkColor(row.vMode, colour, aOptions);
            entry.BorderColor = int(colour);
            entry.vMode = row.vMode;
            selection.push_back(entry);
        }
    }
    return selection;
}

// Makes the frame entry for a single row, whatever its mark. Unlike BuildSelectedFormItems it goes
// by vMode_toShow, so the frame's colour agrees with the mark the row displays.
TFormItem_Selected SelectedFormItemOf(const TCompareFormItem &aRow,
                                      const foundation::CompareOptions &aOptions)
{
    TFormItem_Selected entry;
    entry.IndexToData = aRow.IndexToData;
    records::RgbColor colour = 0;
    ::compare::GetMarkColor(aRow.vMode_toShow, colour, aOptions);
    entry.BorderColor = int(colour);
    entry.vMode = aRow.vMode_toShow;
    return entry;
}

// Finds the control line for a stored record, as a position in the whole list with property rows
// counted, or -1 if there is none.
int FindControlRow(const std::vector<TCompareFormItem> &aItems, int aIndexToData)
{
    for (std::size_t i = 0; i < aItems.size(); ++i) {
        // Property rows and blank lines are passed over because their IndexToData does not
        // identify a control line and could match by chance.
        if (aItems[i].Level == 0 && !aItems[i].BlankLine && aItems[i].IndexToData == aIndexToData)
            return int(i);
    }
    return -1;
}

QString ControlTypeText(const QString &aControlType)
{
    // The names table words every group box by its interface kind but has no row for the
    // plain GUI one; it is a group box all the same, and is worded like the others.
    if (aControlType == QLatin1String("GROUP"))
        return foundation::TranslatePhrase(QStringLiteral("Group"));
    return foundation::TranslatePhrase(foundation::GetMagicNameShortTranslation(aControlType));
}

// Gives the cells of one line in the control list. Each of the three branches must return the same
// five columns, in the order mark space, type, name or variable, value or control name, expression
// number.
QStringList ControlRowTexts(const TCompareFormItem &aRow)
{
    if (aRow.BlankLine)
        return QStringList(5, QString());
    if (aRow.Level == 0) {
        // A control bound to a variable shows it as "[B]  Name", with the letters in brackets and
        // two spaces after; one without a variable shows its display text.
        const QString shown = aRow.Variable_AA.isEmpty()
            ? aRow.Display_Text
            : QStringLiteral("[") + aRow.Variable_AA + QStringLiteral("]  ") + aRow.Name;
        return { QString(), ControlTypeText(aRow.Control_type), shown, aRow.Control_name,
                 QString() };
    }
    return { QString(), QStringLiteral(" "), aRow.PropName_toShow, aRow.PropValue_toShow,
             aRow.Expression_toShow };
}

// Gives the three cells of a form property: caption, value and expression number. A blank line
// gives three empty cells, so both lists keep the same shape, and a row without a shown caption
// falls back to its raw name.
QStringList FormPropertyRowTexts(const TCompareProperty &aRow)
{
    if (aRow.BlankLine)
        return QStringList(3, QString());
    return { aRow.PropName_toShow.isEmpty() ? aRow.PropName : aRow.PropName_toShow,
             aRow.PropValue_toShow, aRow.Expression_toShow };
}

// Gives the eight cells of a tag row, in the order of the columns; the count for a blank line must
// change along with them. Most cells rely on fillFormPairTagTexts having run, while the tag number
// and picture are taken as stored.
QStringList TagRowTexts(const TCompareTag &aRow)
{
    if (aRow.BlankLine)
        return QStringList(8, QString());
    return { QString::number(aRow.TagNo),
             aRow.Tag_Name_toShow,
             aRow.Tag_Name_Exp_toShow,
             aRow.VariableAA,
             aRow.Tag_Expr_toShow,
             aRow.Field_Name,
             aRow.Tag_Picture,
             aRow.Tag_Picture_Expr_toShow };
}

// True as soon as either side has a row, so a form that exists on one side only still counts as
// having properties to show.
bool HasFormProperties(const FormPairLists &aLists)
{
    return !aLists.LeftFormProperties.empty() || !aLists.RightFormProperties.empty();
}

} // namespace compare_app::compare
