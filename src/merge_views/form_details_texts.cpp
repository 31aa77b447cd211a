/*
 * Turns the stored values of form properties, controls and tags into the texts the form details
 * show. The Prepare functions write display texts into the lines themselves, and the cell and
 * entry functions read them back, so preparation has to come first. Ids are looked up in the
 * project side the line belongs to: source branch for left, target branch for right, otherwise the
 * ancestor. Blank filler lines are passed over in preparation and give empty results afterwards. A
 * detail entry carries a shown text and a raw value, and changes are judged by the raw value
 * alone.
 */
#include "merge_views/form_details_texts.h"

#include "compare/form_item_texts.h"
#include "foundation/app_control.h"
#include "foundation/default_property_names.h"
#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "foundation/vocabulary_state.h"
#include "output/property_elements.h"
#include "records/project_slots.h"
#include "text/expression_text.h"
#include "text/form_texts.h"
#include "text/property_captions.h"
#include "text/property_value_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

namespace merge_views {

using namespace records;

namespace {

QString formTextTranslated(const char *aText)
{
    return foundation::TranslatePhrase(QString::fromUtf8(aText));
}

// Any value but tlLeft and tlRight reads from the ancestor, so a Result line taken from neither
// branch still finds its texts.
int formSlotOfTake(TMrgTakeLine aTake)
{
    return aTake == tlLeft ? kSourceBranchSlot
        : aTake == tlRight ? kTargetBranchSlot
                           : kAncestorSlot;
}

// A Result line is placed by its ChangeSide here, while formSlotOfTake goes by TakeLine. A Result
// line with csRight, for example, is looked up in the target branch, and one changed on neither
// side in the ancestor.
int formSlotOfChange(TMrgSide aSide, const TMrgCommon &aLine)
{
    switch (aSide) {
    case msLeft:
        return kSourceBranchSlot;
    case msRight:
        return kTargetBranchSlot;
    case msResult:
        return aLine.ChangeSide == csLeft ? kSourceBranchSlot
            : aLine.ChangeSide == csRight ? kTargetBranchSlot
                                          : kAncestorSlot;
    default:
        return kAncestorSlot;
    }
}

QString formDecimal(int aValue)
{
    return QString::number(aValue);
}

// The text of the form's custom properties or context variables; empty for other names.
QString formListText(int aSlot, const TMrgCommon &aLine, const QString &aName)
{
    // The list is read from the side's model for the line's program, task and display; the line's
    // own PropValue is not used.
    const int display = aLine.FormProperty()->Display_ID;
    QString result;
    if (aName == QLatin1String("Custom Properties")) {
        std::vector<TCustomProperty> list;
        text::GetFormCustomProperties(model::SideInSlot(aSlot), aLine.Program_ID, aLine.Task_ID,
                                      list, display);
        compare::BuildCustomPropertiesText(model::SideInSlot(aSlot), aLine.Program_ID,
                                           aLine.Task_ID, list, true, result);
        return foundation::TranslatePhrase(result);
    }
    if (aName == QLatin1String("Context Variables")) {
        std::vector<TContextVariable> list;
        text::GetFormContextVariables(model::SideInSlot(aSlot), aLine.Program_ID, aLine.Task_ID,
                                      list, display);
        compare::BuildContextVariablesText(model::SideInSlot(aSlot), aLine.Program_ID,
                                           aLine.Task_ID, list, true, result);
    }
    return result;
}

// These names must match the ones formListText handles: a name accepted only here would have its
// value replaced by an empty text.
bool isFormListProperty(const QString &aName)
{
    return aName == QLatin1String("Custom Properties")
        || aName == QLatin1String("Context Variables");
}

// PropertyNameID is not set here. Property entries get theirs from FormPropertyDetailEntries; tag
// entries are told apart by name.
TDetailLineProp formDetailEntry(const QString &aName, const QString &aShown,
                                const QString &aCompared)
{
    TDetailLineProp e;
    e.PropName = aName;
    e.ToShow = aShown;
    e.ToCompare = aCompared;
    return e;
}

} // namespace

bool IsFramesetFormModel(const QString &aFormModel)
{
    return aFormModel == QLatin1String("FORM_GUI0_FRAMESET")
        || aFormModel == QLatin1String("FORM_FRAMESET")
        || aFormModel == QLatin1String("FORM_RC_FRAMESET");
}

// Picks the lookup by the element name and turns a stored id into the number or name a user knows.
// Names outside the groups below fall through to the general display text.
QString ResolveRepositoryPropertyValue(int aSlot, const QString &aName, const QString &aValue,
                                       bool aMenuTooltip)
{
    const auto is = [&aName](std::initializer_list<const char *> aNames) {
        for (const char *n : aNames)
            if (aName == QLatin1String(n))
                return true;
        return false;
    };
    // Text that is not a number becomes 0 here. The last return passes on the untouched aValue, so
    // textual values of other properties are not lost.
    const int value = aValue.toInt();
    if (is({ "HelpScreen", "HelpPrompt", "Tooltip", "Help", "Prompt" })) {
        // With aMenuTooltip set, the tooltip's value is returned as it stands instead of being
        // looked up as a help id.
        if (aMenuTooltip && aName == QLatin1String("Tooltip"))
            return aValue;
        return formDecimal(text::FindHelpIndexByV10ID(model::SideInSlot(aSlot), value));
    }
    if (is({ "Rights", "Right" }))
        return formDecimal(text::GetRightIDFromV10ID(model::SideInSlot(aSlot), value));
    if (is({ "SelectProgram" }))
        return formDecimal(text::GetProgramIDByISN(model::SideInSlot(aSlot), value));
    if (is({ "SourceTable" }))
        return formDecimal(text::FindTableIndexByV10ID(model::SideInSlot(aSlot), value));
    if (is({ "_PulldownMenu", "PulldownMenu" }))
        return formDecimal(text::FindMainMenuIndexByToolNumber(model::SideInSlot(aSlot), value));
    if (is({ "Acc Key" }))
        return foundation::GetSystemEventName(value);
    if (is({ "Returned Context Id" }))
        return text::GetSelectVariableLetters(model::SideInSlot(aSlot), 1, 0, value);
    return text::GetPropertyValueDisplayText(aName, aValue, foundation::AppCtrl().Japanese_version);
}

// Fills the name and value texts of each line. The steps run from general to special and later
// ones overwrite earlier ones, so their order decides which text is shown.
void PrepareFormPropertyTexts(MrgLines &aLines, int aSlot)
{
    // Has to run before the ids are compared below, as the help properties are recognized by them.
    foundation::InitDefaultPropertyNames();
    const foundation::TDefaultProperties &ids = foundation::Vocabulary().DefaultProperties;
    for (TMrgCommon &line : aLines) {
        if (line.BlankLine)
            continue;
        TMrgFormProperty &p = line.FormProperty().edit();
        // The value lookup goes by the element name, the shown name by PropName; the two can
        // differ for one property.
        const QString element = output::GetFormPropertyElementName(p.PropName);
        p.PropValue_toShow = ResolveRepositoryPropertyValue(aSlot, element, p.PropValue);
        p.PropName_toShow = text::GetPropertyDisplayName(p.PropName, true);
        // The expression column shows the expression; its id is no value to show.
        if (p.Expression > 0 && p.PropValue == formDecimal(p.Expression))
            p.PropValue_toShow.clear();
        // The test for 0 keeps a line without a property id from matching a default id that is
        // itself 0.
        const bool helpLike = p.PropertyNameID != 0
            && (p.PropertyNameID == ids.HelpScreenID || p.PropertyNameID == ids.HelpPromptID
                || p.PropertyNameID == ids.TooltipID);
        // Replaces the text set above. A Model whose value is not a positive number, such as a
        // plain name, keeps the earlier text.
        if ((p.PropName == QLatin1String("Model") && p.PropValue.toInt() > 0) || helpLike) {
            text::TReferenceContext context;
            context.ObjectComponent = line.MagicComponentID;
            p.PropValue_toShow = text::FormatPropertyValue(model::SideInSlot(aSlot), p.PropName,
                                                           p.PropValue, QString(), context);
        }
        // An empty value is left out because toInt would make it 0 and look up a menu under that
        // number.
        if (p.PropName == QLatin1String("Context Menu") && !p.PropValue.isEmpty())
            p.PropValue_toShow = formDecimal(
                text::FindMainMenuIndexByToolNumber(model::SideInSlot(aSlot), p.PropValue.toInt()));
        // Comes last, so the list's text wins over whatever the steps above derived from
        // PropValue.
        if (isFormListProperty(p.PropName))
            p.PropValue_toShow = formListText(aSlot, line, p.PropName);
    }
}

void PrepareFormControlTexts(MrgLines &aLines, int aSlot)
{
    for (TMrgCommon &line : aLines) {
        if (line.BlankLine)
            continue;
        TMrgFormItem &item = line.FormItem().edit();
        // A control without a variable keeps the letters and name it already has. The parent's ISN
        // goes into both lookups along with the variable's own, so letters and name describe the
        // same variable.
        if (item.Variable_ISN > 0) {
            item.Variable_AA
                = text::GetFieldLetters(model::SideInSlot(aSlot), line.Program_ID, line.Task_ID,
                                        item.Variable_ISN, item.Variable_Parent_ISN);
            item.Name
                = text::GetVariableName(model::SideInSlot(aSlot), line.Program_ID, line.Task_ID,
                                        item.Variable_ISN, item.Variable_Parent_ISN);
        }
        // The translation goes into its own field, which leaves Control_Type usable for
        // comparisons whatever the language.
        item.Control_Type_toShow = foundation::TranslatePhrase(item.Control_Type);
    }
}

void PrepareFormTagTexts(MrgLines &aLines, TMrgSide aSide)
{
    for (TMrgCommon &line : aLines) {
        if (line.BlankLine)
            continue;
        // Worked out per line, since neighbouring Result lines can come from different sides and
        // the same id can mean something else in each.
        const int slot = aSide == msLeft ? kSourceBranchSlot
            : aSide == msRight           ? kTargetBranchSlot
            : aSide == msResult          ? formSlotOfTake(line.TakeLine)
                                         : kAncestorSlot;
        const int program = line.Program_ID;
        const int task = line.Task_ID;
        TMrgFormTag &t = line.FormTag().edit();
        // The stored name is the default; a name expression replaces it below.
        t.Tag_Name_toShow = t.Tag_Name;
        // A tag stores the expression's flow ISN. That gives the expression's id within the task,
        // the id gives its text, and the literals in the text are then translated for the same
        // program and task.
        const auto expressionText = [&](int aFlowISN) {
            const int id
                = text::GetExpressionIDByFlowISN(model::SideInSlot(slot), program, task, aFlowISN);
            return text::TranslateExpressionLiterals(
                model::SideInSlot(slot),
                text::GetExpressionText(model::SideInSlot(slot), program, task, id), program, task);
        };
        if (t.Tag_Name_Exp > 0) {
            t.Tag_Name_Exp_toShow = formDecimal(text::GetExpressionIDByFlowISN(
                model::SideInSlot(slot), program, task, t.Tag_Name_Exp));
            t.Tag_Name_toShow = expressionText(t.Tag_Name_Exp);
        }
        // Field_Name holds the expression's text only until the variable step below: a tag with
        // both an expression and a variable ends up showing the variable's name.
        if (t.Tag_Expr > 0) {
            t.Tag_Expr_toShow = formDecimal(
                text::GetExpressionIDByFlowISN(model::SideInSlot(slot), program, task, t.Tag_Expr));
            t.Field_Name = expressionText(t.Tag_Expr);
        }
        if (t.Tag_Picture_Expr > 0)
            t.Tag_Picture_Expr_toShow = formDecimal(text::GetExpressionIDByFlowISN(
                model::SideInSlot(slot), program, task, t.Tag_Picture_Expr));
        // Runs after the expression step on purpose of precedence: the variable's name overwrites
        // Field_Name.
        if (t.v10_VariableID > 0) {
            t.VariableAA = text::GetFieldLetters(model::SideInSlot(slot), program, task,
                                                 t.v10_VariableID, t.v10_ParentID);
            t.Field_Name = text::GetVariableName(model::SideInSlot(slot), program, task,
                                                 t.v10_VariableID, t.v10_ParentID);
        }
    }
}

// Columns 0 and 1 give the texts PrepareFormPropertyTexts stored, so they are empty or stale until
// it has run. Column 2 is looked up on each call.
QString FormPropertyCellText(const TMrgCommon &aLine, TMrgSide aSide, int aColumn)
{
    if (aLine.BlankLine)
        return {};
    const TMrgFormProperty &p = *aLine.FormProperty();
    switch (aColumn) {
    case 0:
        return p.PropName_toShow;
    case 1:
        return p.PropValue_toShow;
    case 2:
        if (p.Expression <= 0)
            return {};
        // The stored Expression is a flow ISN, not the number shown, so it has to be resolved in
        // the side the line came from.
        return formDecimal(
            text::GetExpressionIDByFlowISN(model::SideInSlot(formSlotOfChange(aSide, aLine)),
                                           aLine.Program_ID, aLine.Task_ID, p.Expression));
    default:
        return {};
    }
}

// Gives one entry, or none for a blank or unnamed line. A property shown as "Width" with value 120
// and an expression of id 7 reads "Width: 120 [Exp #7]", with "Exp" translated.
std::vector<TDetailLineProp> FormPropertyDetailEntries(const TMrgCommon &aLine, int aSlot)
{
    if (aLine.BlankLine || aLine.FormProperty()->PropName.isEmpty())
        return {};
    const TMrgFormProperty &p = *aLine.FormProperty();
    // List texts are fetched again for aSlot; other values come from the prepared text, whichever
    // slot that was prepared with.
    QString value = isFormListProperty(p.PropName) ? formListText(aSlot, aLine, p.PropName)
                                                   : p.PropValue_toShow;
    if (p.Expression > 0) {
        const int id = text::GetExpressionIDByFlowISN(model::SideInSlot(aSlot), aLine.Program_ID,
                                                      aLine.Task_ID, p.Expression);
        // An expression that does not resolve to a positive id adds nothing to the value.
        if (id > 0)
            value += QStringLiteral(" [") + formTextTranslated("Exp") + QStringLiteral(" #")
                + formDecimal(id) + QStringLiteral("]");
    }
    // The raw PropValue is what gets compared, so a different translation or display form does not
    // count as a change.
    TDetailLineProp e = formDetailEntry(
        p.PropName, text::GetPropertyDisplayName(p.PropName, true) + QStringLiteral(": ") + value,
        p.PropValue);
    e.PropertyNameID = p.PropertyNameID;
    return { e };
}

// Needs PrepareFormTagTexts to have run, as it does no lookups itself. The stored ids go into the
// comparison and the resolved numbers into the text: an expression stored as 12 on both sides but
// shown as 3 and 4 is not a change.
std::vector<TDetailLineProp> FormTagDetailEntries(const TMrgCommon &aLine)
{
    if (aLine.BlankLine)
        return {};
    const TMrgFormTag &t = *aLine.FormTag();
    const auto shown = [](const char *aLabel, const QString &aValue) {
        return formTextTranslated(aLabel) + QStringLiteral(": ") + aValue;
    };
    // Two entries share the label "Exp": their names tell them apart.
    return { formDetailEntry(QStringLiteral("Tag Name"), shown("Tag Name", t.Tag_Name_toShow),
                             t.Tag_Name),
             formDetailEntry(QStringLiteral("Name Exp"), shown("Name Exp", t.Tag_Name_Exp_toShow),
                             formDecimal(t.Tag_Name_Exp)),
             formDetailEntry(QStringLiteral("Var"), shown("Var", t.VariableAA),
                             formDecimal(t.v10_VariableID) + formDecimal(t.v10_ParentID)),
             formDetailEntry(QStringLiteral("Exp"), shown("Exp", t.Tag_Expr_toShow),
                             formDecimal(t.Tag_Expr)),
             formDetailEntry(QStringLiteral("Picture"), shown("Picture", t.Tag_Picture),
                             t.Tag_Picture),
             formDetailEntry(QStringLiteral("Picture Exp"), shown("Exp", t.Tag_Picture_Expr_toShow),
                             formDecimal(t.Tag_Picture_Expr)) };
}

// Marks entries of the branch only; a base entry the branch lacks leaves no trace here.
void MarkChangedDetailEntries(std::vector<TDetailLineProp> &aBranch,
                              const std::vector<TDetailLineProp> &aBase)
{
    for (TDetailLineProp &e : aBranch) {
        const TDetailLineProp *match = nullptr;
        for (const TDetailLineProp &b : aBase) {
            // A positive id matches by id alone, even if the names differ. Otherwise the names
            // must be equal and the base entry must have no id either. An entry with neither id
            // nor name matches nothing.
            const bool same = e.PropertyNameID > 0
                ? b.PropertyNameID == e.PropertyNameID
                : !e.PropName.isEmpty() && b.PropertyNameID == 0 && b.PropName == e.PropName;
            if (same) {
                match = &b;
                break;
            }
        }
        // An entry without a match in the base counts as changed, as does one whose raw value
        // differs from the first match.
        e.Changed = !match || match->ToCompare != e.ToCompare;
    }
}

// Reads the first two characters as the major number and the next up to three as the minor. "1460"
// gives 14 and 60 and passes, "1459" fails on the minor and "1360" on the major. An empty version,
// or one with other characters in these places, gives false.
bool ShowsMustInputAsRequired(const QString &aBaseVersion, const QString &aFormModel)
{
    bool majorOk = false;
    bool minorOk = false;
    const int major = aBaseVersion.left(2).toInt(&majorOk);
    const int minor = aBaseVersion.mid(2, 3).toInt(&minorOk);
    if (!majorOk || !minorOk || major <= 13 || minor < 60)
        return false;
    // A version that is new enough is not sufficient: the form model must also be one of these two
    // spellings, compared exactly.
    return aFormModel == QLatin1String("FORM_WEB_CLIENT")
        || aFormModel == QLatin1String("Web Client Display");
}

} // namespace merge_views
