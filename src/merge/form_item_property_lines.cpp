// The property lines of the controls of a form, as the form details show and compare them:
// a fixed list of the control's own fields, then its property entries and its event triggers.

#include "merge/forms_merge.h"

#include "compare/form_item_texts.h"
#include "compare/task_logic_text.h"
#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "merge/merge_store.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "text/form_texts.h"
#include "text/property_decoders.h"
#include "text/property_value_texts.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

namespace merge {

namespace {

using namespace records;

// The list starts with room for this many lines and doubles when full.
constexpr std::size_t kInitialPropertyLines = 50;

QString decimal(int aValue)
{
    return QString::number(aValue);
}

// aISN identifies an expression within the control's own program and task, so the text can differ
// between sides even when the same ISN is stored.
QString expressionNumber(int aSlot, const TDisplay_Item &aControl, int aISN)
{
    return text::GetExpressionNumberTextByFlowISN(model::SideInSlot(aSlot), aControl.Program_ID,
                                                  aControl.Task_ID, aISN);
}

// " [Exp #n]" after a value given by an expression.
QString expressionSuffix(int aSlot, const TDisplay_Item &aControl, int aISN)
{
    return QStringLiteral(" [") + foundation::TranslatePhrase(QStringLiteral("Exp"))
        + QStringLiteral(" #") + expressionNumber(aSlot, aControl, aISN) + QLatin1Char(']');
}

// aValue is passed on undecoded. The callers here omit a 0 before calling, and for a value above 0
// they also compare by the number itself rather than by the text returned.
QString yesNoOrExpression(int aSlot, const TDisplay_Item &aControl, int aValue)
{
    return text::YNOrExpressionNumber(model::SideInSlot(aSlot), aControl.Program_ID,
                                      aControl.Task_ID, aValue);
}

// What the "Event" line of a trigger names. A raised user event is referred to by its platform
// id and the task (or the main program, or a component) that defines it, not by its place
// among the defining task's events.
QString triggerEventName(int aSlot, const TDisplay_Item &aControl, const TDisplay_Item_Trigger &t)
{
    const model::SideRef side = model::SideInSlot(aSlot);
    // Every type but 'U' is described from the number held as text in Trigger. toInt() gives 0
    // when that text is empty or not a number.
    if (t.Trigger_Type != QLatin1Char('U'))
        return compare::GetEventDescription(side, aControl.Program_ID, aControl.Task_ID,
                                            t.Trigger_Type, t.Trigger.toInt());
    QString name;
    text::GetReferencedEventName(side, aControl.Program_ID, aControl.Task_ID, name,
                                 t.v10_UserEventID, t.v10_UserEventParentID,
                                 t.Magic_Component_v10_ID);
    return name;
}

// Collects the lines in display order. Each add returns the new line so that the caller can fill
// in its other fields.
class PropertyList
{
public:
    PropertyList() { m_lines.reserve(kInitialPropertyLines); }

    // The returned reference holds only until the next add, which may move all the lines to a
    // larger block. Finish one line before adding another.
    TMrgFormItemProperty &add(const QString &aName, const QString &aValue)
    {
        // Growing here, before push_back, means push_back itself never has to reallocate: 50 lines
        // fill the first block, and the 51st raises the capacity to at least 100.
        if (m_lines.size() == m_lines.capacity())
            m_lines.reserve(m_lines.capacity() * 2);
        TMrgFormItemProperty line;
        line.PropName = aName;
        line.PropValue = aValue;
        m_lines.push_back(std::move(line));
        return m_lines.back();
    }

    // Moves the lines out, so it is the last call on a list.
    std::vector<TMrgFormItemProperty> take() { return std::move(m_lines); }

private:
    std::vector<TMrgFormItemProperty> m_lines;
};

// Gives the line a comparison key apart from its shown text, and sets the flag that goes with the
// key.
void compareBy(TMrgFormItemProperty &aLine, const QString &aValue)
{
    aLine.ComparePropValueForCompare = true;
    aLine.PropValueForCompare = aValue;
}

// Builds the lines in a fixed order: own fields, property entries, triggers. Most own fields are
// left out when empty or zero. The slot must have loaded data, because the side is dereferenced
// below without a check; BuildFormItemPropertyLines makes sure of it.
std::vector<TMrgFormItemProperty> propertyLinesOf(int aSlot, const TDisplay_Item &c)
{
    PropertyList list;
    const int s = aSlot;
    if (c.Model_ID != 0)
        list.add(QStringLiteral("Model"), decimal(c.Model_ID)).Magic_Component_ID
            = c.Magic_Component_ID;
    // Trimming serves only the test: a name of spaces alone gives no line, while a real name is
    // shown with its spaces kept.
    if (!c.Name.text().trimmed().isEmpty())
        list.add(QStringLiteral("Control name"), c.Name);
    // Either a text or an expression is enough for the line. With Format "10" and Format_Expr 7,
    // where ISN 7 has the number 3, it shows "10 [Exp #3]" and gets the key ".7".
    if (!c.Format.text().trimmed().isEmpty() || c.Format_Expr > 0) {
        const bool byExpression = c.Format_Expr > 0;
        TMrgFormItemProperty &line = list.add(
            QStringLiteral("Format"),
            byExpression ? c.Format + expressionSuffix(s, c, c.Format_Expr) : c.Format.text());
        // A format given by an expression is compared by the expression, whose number shown
        // beside it differs between the sides; a plain format by its own text.
        if (byExpression)
            compareBy(line, QStringLiteral(".") + decimal(c.Format_Expr));
    }
    // A negative value still gives a line but gets no key; only a value above 0 is keyed by its
    // number. Modifiable below follows the same rule.
    if (c.Allow_Parking != 0) {
        TMrgFormItemProperty &line
            = list.add(QStringLiteral("Allow Parking"), yesNoOrExpression(s, c, c.Allow_Parking));
        if (c.Allow_Parking > 0)
            compareBy(line, decimal(c.Allow_Parking));
    }
    if (!c.Text.text().trimmed().isEmpty())
        list.add(QStringLiteral("Text"), c.Text);
    if (c.Modifiable != 0) {
        TMrgFormItemProperty &line
            = list.add(QStringLiteral("Modifiable"), yesNoOrExpression(s, c, c.Modifiable));
        if (c.Modifiable > 0)
            compareBy(line, decimal(c.Modifiable));
    }
    if (c.MultiMarking != 0)
        list.add(QStringLiteral("MultiMarking"), decimal(c.MultiMarking));
    // A negative number skips this line but still gets the "PRG/TSK num" line below. The null test
    // matters because a QString made from a null QChar is one character long, not empty.
    if (c.PrgTask_Num > 0)
        list.add(QStringLiteral("Connect to"),
                 c.SubForm_Type.isNull() ? QString() : QString(c.SubForm_Type));
    if (c.PrgTask_Num != 0)
        list.add(QStringLiteral("PRG/TSK num"), decimal(c.PrgTask_Num));
    // An expression wins over a fixed number: the value is then left empty and the line carries
    // the expression's id instead. Color 5 without an expression shows "5"; with ColorExpr 12 the
    // 5 is not shown. Nothing is added when neither is above 0.
    const auto byNumberOrExpression = [&](const char *aName, int aValue, int aExpression) {
        if (aValue <= 0 && aExpression <= 0)
            return;
        TMrgFormItemProperty &line
            = list.add(QString::fromLatin1(aName), aExpression > 0 ? QString() : decimal(aValue));
        if (aExpression > 0)
            line.Expression = text::GetExpressionIDByFlowISN(model::SideInSlot(s), c.Program_ID,
                                                             c.Task_ID, aExpression);
    };
    byNumberOrExpression("Color", c.Color, c.ColorExpr);
    byNumberOrExpression("Font", c.Font, c.FontExpr);
    if (c.Style != 0)
        list.add(QStringLiteral("Style"), decimal(c.Style));
    // Position and size are added without a test, since 0 is a real coordinate; every control
    // therefore has these four lines.
    list.add(QStringLiteral("Y"), decimal(c.Top));
    list.add(QStringLiteral("X"), decimal(c.Left));
    list.add(QStringLiteral("Width"), decimal(c.Width));
    list.add(QStringLiteral("Height"), decimal(c.Height));
    // Variable and expression may both be present, and the key joins their stored ids. Parent 2,
    // variable 15 and expression 7 give "2.15.7"; the variable alone gives "2.15" and the
    // expression alone ".7". The leading dot keeps an expression-only key distinct from one that
    // starts with a parent id.
    if (c.Data_v10_ID > 0 || c.Data_Expr_ISN > 0) {
        QString value = c.Data_v10_ID > 0 ? c.Data.text() : QString();
        QString key;
        if (c.Data_v10_ID > 0)
            key = decimal(c.Data_Parent_ID) + QLatin1Char('.') + decimal(c.Data_v10_ID);
        if (c.Data_Expr_ISN > 0) {
            value += expressionSuffix(s, c, c.Data_Expr_ISN);
            key += QLatin1Char('.') + decimal(c.Data_Expr_ISN);
        }
        compareBy(list.add(QStringLiteral("Data"), value), key);
    }
    QString text;
    if (!c.CustomProperties.empty()) {
        compare::BuildCustomPropertiesText(model::SideInSlot(s), c.Program_ID, c.Task_ID,
                                           c.CustomProperties, true, text);
        list.add(QStringLiteral("Custom Properties"), text);
    }
    if (!c.CustomValidators.empty()) {
        compare::BuildCustomValidatorsText(model::SideInSlot(s), c.Program_ID, c.Task_ID,
                                           c.CustomValidators, true, text);
        list.add(QStringLiteral("Custom Validators"), text);
    }
    if (!c.Arguments.empty()) {
        compare::BuildArgumentsText(model::SideInSlot(s), c.Program_ID, c.Task_ID, c.Arguments,
                                    text);
        list.add(QStringLiteral("Arguments"), text);
    }

    const model::TComp_Data &side = *model::sideData(s);
    // The range is looked up by program and task only, so the loop still has to pick out the
    // entries of this form and control.
    const model::IndexRange props
        = model::GetDisplayItemPropertiesIndexRange_Comps(s, c.Program_ID, c.Task_ID);
    // The start is raised to 0 and the end held to the array size, so a range such as -1 to -1
    // runs no step and a stale end cannot read past the array.
    for (int i = std::max(props.Start, 0);
         i <= props.Stop && i < static_cast<int>(side.Display_Item_Properties.size()); ++i) {
        const TDisplay_Item_Property &p = side.Display_Item_Properties[i];
        // An entry with an empty value is kept if it has an expression; with neither it has
        // nothing to show.
        if (p.Program_ID != c.Program_ID || p.Task_ID != c.Task_ID || p.Display_ID != c.Display_ID
            || p.Item_ID != c.Item_ID || (p.Value.isEmpty() && p.Expression <= 0))
            continue;
        TMrgFormItemProperty &line
            = list.add(foundation::GetDisplayItemPropertyName(p.PropertyNameID), p.Value);
        line.PropValueForCompare = p.Value;
        line.Expression = p.Expression;
        line.Parent = p.Parent;
        line.Magic_Component_ID = p.Magic_Component_ID;
        line.SourceTable = p.SourceTable;
        line.SourceTable_MagicComponent = p.SourceTable_MagicComponent;
    }

    const model::IndexRange triggers
        = model::GetDisplayItemTriggersIndexRange_Comps(s, c.Program_ID, c.Task_ID);
    for (int i = std::max(triggers.Start, 0);
         i <= triggers.Stop && i < static_cast<int>(side.Display_Item_Triggers.size()); ++i) {
        const TDisplay_Item_Trigger &t = side.Display_Item_Triggers[i];
        // Unlike properties, triggers are not filtered by content: each one of this control gives
        // two lines, "Event Type" and then "Event".
        if (t.Program_ID != c.Program_ID || t.Task_ID != c.Task_ID || t.Display_ID != c.Display_ID
            || t.Item_ID != c.Item_ID)
            continue;
        // A null character becomes an empty string here, for decoding as well as for the
        // comparison value.
        const QString letter = t.Trigger_Type.isNull() ? QString() : QString(t.Trigger_Type);
        TMrgFormItemProperty &type
            = list.add(QStringLiteral("Event Type"),
                       text::DecodeEventProperty(QStringLiteral("TRIGGER_TYPE"), letter));
        // The stored letter is kept for comparison beside the decoded text. These fields must be
        // set before the next add, which may invalidate the reference.
        type.PropValueForCompare = letter;
        type.Magic_Component_ID = t.Magic_Component_ID;
        TMrgFormItemProperty &event = list.add(QStringLiteral("Event"), triggerEventName(s, c, t));
        event.PropValueForCompare = t.Trigger;
        event.Magic_Component_ID = t.Magic_Component_ID;
    }
    return list.take();
}

} // namespace

// Replaces the Properties of each line that points at a loaded control. Blank lines, and lines
// whose side or index is not valid, keep what they had.
void BuildFormItemPropertyLines(int aSlot, MrgLines &aLines)
{
    const SectionArrays *items = WorkingSet(sFormItems);
    // Result lines are recognised by the array they share with the working set, not by aSlot.
    const bool resultLines = items && aLines.sharesWith(items->Result);
    for (TMrgCommon &line : aLines) {
        if (line.BlankLine)
            continue;
        int slot = aSlot;
        // Rows of the result can come from different sides, so the slot is chosen per line: Base
        // first, then Left, then Right. With DataBaseID 0 and DataLeftID 4 the Left data is read;
        // with none above 0, aSlot stands.
        if (resultLines) {
            if (line.Extras()->DataBaseID > 0)
                slot = BaseSideSlot;
            else if (line.Extras()->DataLeftID > 0)
                slot = LeftSideSlot;
            else if (line.Extras()->DataRightID > 0)
                slot = RightSideSlot;
        }
        // IndexToData is a position in one side's Display_Items, so it can be checked and used
        // only after the slot is settled.
        const model::TComp_Data *side = model::sideData(slot);
        if (!side || line.IndexToData < 0
            || line.IndexToData >= static_cast<int>(side->Display_Items.size()))
            continue;
        line.FormItem().edit().Properties
            = propertyLinesOf(slot, side->Display_Items[line.IndexToData]);
    }
}

} // namespace merge
