/*
 * Lays out the controls of two forms as lines and rows and decides whether they differ, by three
 * routes. The first works on the lists of the comparison store: FillFormControlsFromSide writes
 * control lines, AddFormControlPropertyRows puts property rows under them,
 * CompareFormItemProperties marks what disagrees, and they depend on that order. The second,
 * CompareFormControlLists, builds rows for paired controls straight from the sides and stops at
 * the first difference. The third, CompareFormControls, compares two control records field by
 * field, then their lists and entries, and a table's children when configured. The first two
 * routes share fixedRows and the agreement rule of PropRowsAgree.
 */
#include "compare/form_control_comparison.h"

#include "compare/decimal_text.h"
#include "compare/form_item_texts.h"
#include "compare/task_logic_text.h"
#include "foundation/default_property_names.h"
#include "foundation/interned_names.h"
#include "foundation/vocabulary_rows.h"
#include "foundation/vocabulary_state.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "text/property_decoders.h"
#include "text/side_addressing.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string_view>

namespace compare {

using records::TDisplay_Item;
using records::TDisplay_Item_Property;
using records::TDisplay_Item_Trigger;

namespace {

// A line carrying this mark is still open for comparison, so a control marked by an earlier pass
// is compared again; see isOpenControlLine.
const QString kChangedMark = QStringLiteral("C");

QString decimal(int aValue)
{
    return DecimalText(aValue);
}

// White space alone counts as blank, so a name, format or text of spaces gives no row in the rule
// tables. The field-by-field comparison does not use this test and sees such spaces.
bool isBlank(const QString &aText)
{
    return aText.trimmed().isEmpty();
}

// A one-letter code as text; no letter gives the empty text.
QString letter(QChar aCode)
{
    // A QString built from a null QChar would hold one null character and would not equal an empty
    // text, hence the test.
    return aCode.isNull() ? QString() : QString(aCode);
}

// A value read as an integer, 0 when it is not one.
int integerOf(const QString &aValue)
{
    bool ok = false;
    const int value = aValue.toInt(&ok);
    return ok ? value : 0;
}

// Null when the side has no data. Callers test for it and treat such a side as one without
// controls.
const std::vector<TDisplay_Item> *controlsOf(const model::SideRef &aSide)
{
    const model::TComp_Data *side = aSide.data;
    return side ? &side->Display_Items : nullptr;
}

// The rows [Start, Stop] of a range that lie inside an array of aSize rows.
model::IndexRange clipped(model::IndexRange aRange, std::size_t aSize)
{
    // A range that is negative or runs backwards becomes the default range, Start 0 and Stop -1,
    // over which the callers' loops make no step.
    if (aRange.Start < 0 || aRange.Stop < aRange.Start)
        return {};
    // With 5 rows, {3, 9} becomes {3, 4}. With no rows Stop becomes -1, and a Start beyond the
    // array ends up above Stop, so both cases also give an empty loop.
    aRange.Stop = std::min<long long>(aRange.Stop, static_cast<long long>(aSize) - 1);
    return aRange;
}

// The positions of the controls of one form, in array order.
std::vector<int> formControls(const model::SideRef &aSide, int aProgram, int aTask, int aDisplay)
{
    std::vector<int> positions;
    const std::vector<TDisplay_Item> *items = controlsOf(aSide);
    if (items == nullptr)
        return positions;
    // The range lookup narrows the search to the task; clipping keeps the indexing below inside
    // the array even if the index reaches further than the rows do.
    const model::IndexRange range
        = clipped(model::GetDisplayItemsIndexRange_Comps(aSide, aProgram, aTask), items->size());
    for (int i = range.Start; i <= range.Stop; ++i) {
        const TDisplay_Item &item = (*items)[static_cast<std::size_t>(i)];
        // The range alone does not decide: program and task are tested again along with the form,
        // so a row of another task inside the range is passed over.
        if (item.Program_ID == aProgram && item.Task_ID == aTask && item.Display_ID == aDisplay)
            positions.push_back(i);
    }
    return positions;
}

// The expression number of a reference in the control's program and task.
QString expressionNumber(const model::SideRef &aSide, const TDisplay_Item &aControl, int aFlowISN)
{
    return decimal(
        text::GetExpressionIDByFlowISN(aSide, aControl.Program_ID, aControl.Task_ID, aFlowISN));
}

// The same lookup as expressionNumber, kept as an integer for the Expr field of a row.
int expressionID(const model::SideRef &aSide, const TDisplay_Item &aControl, int aFlowISN)
{
    return text::GetExpressionIDByFlowISN(aSide, aControl.Program_ID, aControl.Task_ID, aFlowISN);
}

// A parking or modifiable setting: -1 "Y", -2 "N", else an expression reference.
QString yesNoOrExpressionNumber(const model::SideRef &aSide, const TDisplay_Item &aControl,
                                int aValue)
{
    // Callers reach this with a value other than 0, because the rows' presence tests leave 0 out.
    // For example -1 gives "Y", while 42 is looked up as the ISN of an expression and shown by its
    // number.
    if (aValue == -1)
        return QStringLiteral("Y");
    if (aValue == -2)
        return QStringLiteral("N");
    return expressionNumber(aSide, aControl, aValue);
}

// Like yesNoOrExpressionNumber but without the lookup: 42 gives "42", the stored ISN itself, which
// makes the text usable for comparison as it stands.
QString yesNoOrNumber(int aValue)
{
    if (aValue == -1)
        return QStringLiteral("Y");
    if (aValue == -2)
        return QStringLiteral("N");
    return decimal(aValue);
}

// Sets the flag and the text together, since PropRowsAgree reads the text of a deciding row only
// when the flag is set. PropValue is left alone and remains what is shown.
void compareBy(TProp &aRow, const QString &aText)
{
    aRow.ComparePropValueForCompare = true;
    aRow.PropValueForCompare = aText;
}

// One fixed row of a table: when it is present and how it is filled from the control.
struct ControlRowRule
{
    QStringView name; // static text: the rows refer to it instead of copying it
    // Decides whether the control has the row at all. A row that only one of two controls has is
    // itself a difference, so changing a presence test changes results, not just the display.
    bool (*present)(const TDisplay_Item &);
    // Receives a row with only its name set. It may fill the shown value, the compare text and the
    // expression number; what it leaves out stays at the defaults of TProp.
    void (*fill)(const model::SideRef &aSide, const TDisplay_Item &, TProp &);
};

// The fixed rows of a control line's property rows. Expression references show as expression
// numbers and are compared by their ISNs; colours and fonts are compared by their empty value.
const ControlRowRule kPropertyRowRules[] = {
    { u"Model", [](const TDisplay_Item &c) { return c.Model_ID != 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.Model_ID);
          r.Magic_Component_ID = c.Magic_Component_ID;
      } },
    { u"Control name", [](const TDisplay_Item &c) { return !isBlank(c.Name); },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) { r.PropValue = c.Name; } },
    { u"Format", [](const TDisplay_Item &c) { return !isBlank(c.Format) || c.Format_Expr > 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = c.Format;
          // A format "10Z" with expression ISN 7 shows "10Z" and is compared as "7". Against a
          // control without an expression, "7" meets an empty compare text and the rows disagree.
          if (c.Format_Expr > 0)
              compareBy(r, decimal(c.Format_Expr));
      } },
    { u"Allow Parking", [](const TDisplay_Item &c) { return c.Allow_Parking != 0; },
      [](const model::SideRef &s, const TDisplay_Item &c, TProp &r) {
          // If ISN 42 is expression number 5, the row shows "5" and is compared as "42". The
          // settings -1 and -2 get no compare text and are compared as the shown "Y" and "N".
          r.PropValue = yesNoOrExpressionNumber(s, c, c.Allow_Parking);
          if (c.Allow_Parking > 0)
              compareBy(r, decimal(c.Allow_Parking));
      } },
    { u"Text", [](const TDisplay_Item &c) { return !isBlank(c.Text); },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) { r.PropValue = c.Text; } },
    { u"Modifiable", [](const TDisplay_Item &c) { return c.Modifiable != 0; },
      [](const model::SideRef &s, const TDisplay_Item &c, TProp &r) {
          // Follows the same pattern as parking: the number is for reading, the ISN is for
          // comparing, and the fixed settings are compared as shown.
          r.PropValue = yesNoOrExpressionNumber(s, c, c.Modifiable);
          if (c.Modifiable > 0)
              compareBy(r, decimal(c.Modifiable));
      } },
    { u"MultiMarking", [](const TDisplay_Item &c) { return c.MultiMarking != 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.MultiMarking);
      } },
    { u"Connect to", [](const TDisplay_Item &c) { return c.PrgTask_Num > 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = letter(c.SubForm_Type);
      } },
    { u"PRG/TSK num", [](const TDisplay_Item &c) { return c.PrgTask_Num != 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.PrgTask_Num);
      } },
    { u"Color", [](const TDisplay_Item &c) { return c.Color > 0 || c.ColorExpr > 0; },
      [](const model::SideRef &s, const TDisplay_Item &c, TProp &r) {
          // PropValue is not filled here, with or without an expression; only the expression
          // number is recorded when there is one.
          if (c.ColorExpr > 0)
              r.Expr = expressionID(s, c, c.ColorExpr);
      } },
    { u"Font", [](const TDisplay_Item &c) { return c.Font > 0 || c.FontExpr > 0; },
      [](const model::SideRef &s, const TDisplay_Item &c, TProp &r) {
          if (c.FontExpr > 0)
              r.Expr = expressionID(s, c, c.FontExpr);
      } },
    { u"Style", [](const TDisplay_Item &c) { return c.Style != 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.Style);
      } },
    { u"Y", [](const TDisplay_Item &) { return true; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          // Position and size are present without a test, because 0 is a valid value. So each
          // control has at least these four rows, and a control without a partner still has rows
          // to mark.
          r.PropValue = decimal(c.Top);
      } },
    { u"X", [](const TDisplay_Item &) { return true; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.Left);
      } },
    { u"Width", [](const TDisplay_Item &) { return true; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.Width);
      } },
    { u"Height", [](const TDisplay_Item &) { return true; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.Height);
      } },
    { u"Data", [](const TDisplay_Item &c) { return c.Data_v10_ID > 0 || c.Data_Expr_ISN > 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          // An expression takes precedence over a variable: Data_Expr_ISN 12 with Data_v10_ID 3
          // gives "12". The shown text and the compare text are the same here.
          r.PropValue = decimal(c.Data_Expr_ISN >= 1 ? c.Data_Expr_ISN : c.Data_v10_ID);
          compareBy(r, r.PropValue);
      } },
};

// The fixed rows of a control in the comparison of two control lists. Numbers are compared as
// stored: a colour by its number, parking by its expression ISN.
const ControlRowRule kListRowRules[] = {
    { u"Model", [](const TDisplay_Item &c) { return c.Model_ID != 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.Model_ID);
      } },
    { u"Control name", [](const TDisplay_Item &c) { return !isBlank(c.Name); },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) { r.PropValue = c.Name; } },
    { u"Format", [](const TDisplay_Item &c) { return !isBlank(c.Format) || c.Format_Expr > 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = c.Format;
          r.Expr = c.Format_Expr;
      } },
    { u"Allow Parking", [](const TDisplay_Item &c) { return c.Allow_Parking != 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          // The expression ISN is written unresolved, so an expression that merely moved to
          // another number gives the same text on both sides.
          r.PropValue = yesNoOrNumber(c.Allow_Parking);
      } },
    { u"Text", [](const TDisplay_Item &c) { return !isBlank(c.Text); },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) { r.PropValue = c.Text; } },
    { u"Modifiable", [](const TDisplay_Item &c) { return c.Modifiable != 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = yesNoOrNumber(c.Modifiable);
      } },
    { u"MultiMarking", [](const TDisplay_Item &c) { return c.MultiMarking != 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.MultiMarking);
      } },
    { u"Connect to", [](const TDisplay_Item &c) { return !c.SubForm_Type.isNull(); },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          // This row hangs on the letter, while the row of the same name in the other table hangs
          // on a positive PrgTask_Num. A control with a letter and no number has the row only
          // here.
          r.PropValue = letter(c.SubForm_Type);
      } },
    { u"PRG/TSK num", [](const TDisplay_Item &c) { return c.PrgTask_Num != 0; },
      [](const model::SideRef &s, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.PrgTask_Num);
          // A program is compared by its ISN, so a renumbered program is the same program.
          if (c.SubForm_Type == QLatin1Char('P'))
              compareBy(r, decimal(text::GetProgramV10ID(s, c.PrgTask_Num)));
      } },
    { u"Color", [](const TDisplay_Item &c) { return c.Color > 0 || c.ColorExpr > 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          // The expression ISN replaces the colour number when there is one: Color 5 with
          // ColorExpr 9 gives "9".
          r.PropValue = decimal(c.ColorExpr >= 1 ? c.ColorExpr : c.Color);
      } },
    { u"Font", [](const TDisplay_Item &c) { return c.Font > 0 || c.FontExpr > 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          // Chosen like the colour: the expression ISN when it is at least 1, else the font
          // number.
          r.PropValue = decimal(c.FontExpr >= 1 ? c.FontExpr : c.Font);
      } },
    { u"Style", [](const TDisplay_Item &c) { return c.Style != 0; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.Style);
      } },
    { u"Y", [](const TDisplay_Item &) { return true; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.Top);
      } },
    { u"X", [](const TDisplay_Item &) { return true; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.Left);
      } },
    { u"Width", [](const TDisplay_Item &) { return true; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.Width);
      } },
    { u"Height", [](const TDisplay_Item &) { return true; },
      [](const model::SideRef &, const TDisplay_Item &c, TProp &r) {
          r.PropValue = decimal(c.Height);
      } },
    { u"Data", [](const TDisplay_Item &c) { return c.Data_v10_ID > 0 || c.Data_Expr_ISN > 0; },
      [](const model::SideRef &s, const TDisplay_Item &c, TProp &r) {
          if (c.Data_Expr_ISN >= 1) {
              // The prefix is part of the shown text only. If ISN 12 is expression number 3, the
              // row shows "Expr: 3" and is compared as "12".
              r.PropValue = QStringLiteral("Expr: ") + expressionNumber(s, c, c.Data_Expr_ISN);
              compareBy(r, decimal(c.Data_Expr_ISN));
          } else {
              // Without an expression the variable's id serves both as the shown value and as the
              // compare text, so the row is compared by its compare text in either branch.
              r.PropValue = decimal(c.Data_v10_ID);
              compareBy(r, r.PropValue);
          }
      } },
    { u"Custom Properties", [](const TDisplay_Item &c) { return !c.CustomProperties.empty(); },
      [](const model::SideRef &s, const TDisplay_Item &c, TProp &r) {
          QString compareText;
          BuildCustomPropertiesText(s, c.Program_ID, c.Task_ID, c.CustomProperties, false,
                                    compareText);
          // All custom properties of the control are folded into one compare text, so a single row
          // stands for the whole list. PropValue stays empty, and a difference shows up only
          // through the compare text.
          compareBy(r, compareText);
      } },
};

// The list has room for aMore rows besides: the callers add the control's property entries after
// them, and most controls have one or two.
std::vector<TProp> fixedRows(std::span<const ControlRowRule> aRules, const model::SideRef &aSide,
                             const TDisplay_Item &aControl, std::size_t aMore = 2)
{
    // Counted first: a row is a large record, and every growth of the list moves all its rows.
    const auto present
        = std::count_if(aRules.begin(), aRules.end(),
                        [&](const ControlRowRule &aRule) { return aRule.present(aControl); });
    // Rows come out in the order of the rule table, leaving out those whose presence test fails.
    std::vector<TProp> rows;
    rows.reserve(std::size_t(present) + aMore);
    for (const ControlRowRule &rule : aRules) {
        if (!rule.present(aControl))
            continue;
        TProp row;
        // fromRawData makes a string that points at the characters without copying them, so the
        // name must outlive each row made from it. String literals in the rule tables do; a name
        // built at run time would not.
        row.PropName = QString::fromRawData(rule.name.data(), rule.name.size());
        rule.fill(aSide, aControl, row);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Data sources and programs named by a property are compared by their ISNs, so that a
// renumbering alone is no change.
void compareReferenceByIsn(const model::SideRef &aSide, TProp &aRow, const QString &aValue)
{
    // Reads the row's name, so PropName must be set before this is called. Properties of other
    // names get no compare text and are compared by their value.
    if (aRow.PropName == QLatin1String("SourceTable"))
        compareBy(aRow, decimal(text::GetTableV10ID(aSide, integerOf(aValue))));
    else if (aRow.PropName == QLatin1String("SelectProgram"))
        compareBy(aRow, decimal(text::GetProgramV10ID(aSide, integerOf(aValue))));
}

// Tests form and item only, not program and task. It is therefore meaningful only for entries that
// come from the control's own program and task range.
template<class Entry> bool ownedBy(const Entry &aEntry, const TDisplay_Item &aControl)
{
    return aEntry.Display_ID == aControl.Display_ID && aEntry.Item_ID == aControl.Item_ID;
}

// Calls aVisit for each property entry of the control in its program and task's range.
template<class Visit>
void forEachPropertyEntry(const model::SideRef &aSide, const TDisplay_Item &aControl, Visit aVisit)
{
    const model::TComp_Data *side = aSide.data;
    // A side without data has no entries, so aVisit is not called at all.
    if (side == nullptr)
        return;
    // The range covers the whole task, so aVisit also receives the entries of other controls. Each
    // visitor has to filter them, with ownedBy or an equivalent test.
    const model::IndexRange range = clipped(model::GetDisplayItemPropertiesIndexRange_Comps(
                                                aSide, aControl.Program_ID, aControl.Task_ID),
                                            side->Display_Item_Properties.size());
    for (int i = range.Start; i <= range.Stop; ++i)
        aVisit(i, side->Display_Item_Properties[static_cast<std::size_t>(i)]);
}

// The trigger counterpart of forEachPropertyEntry, with the same contract: the visitor gets the
// position and the entry for the whole task range and filters by control itself.
template<class Visit>
void forEachTriggerEntry(const model::SideRef &aSide, const TDisplay_Item &aControl, Visit aVisit)
{
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return;
    const model::IndexRange range = clipped(
        model::GetDisplayItemTriggersIndexRange_Comps(aSide, aControl.Program_ID, aControl.Task_ID),
        side->Display_Item_Triggers.size());
    for (int i = range.Start; i <= range.Stop; ++i)
        aVisit(i, side->Display_Item_Triggers[static_cast<std::size_t>(i)]);
}

// Works for both TProp rows and form item lines, as both carry the same three fields. The order of
// the arguments matters, because the first row chooses which text is compared.
template<class Row> bool rowsAgree(const Row &aDeciding, const Row &aOther)
{
    return PropRowsAgree(aDeciding.PropValue, aDeciding.PropValueForCompare,
                         aDeciding.ComparePropValueForCompare, aOther.PropValue,
                         aOther.PropValueForCompare);
}

// The row positions of a list with the rows of one name next to each other, in list order. The
// names are ordered by length, then by their texts: the walk below needs only the two lists
// ordered alike, and most names differ in length, which needs no look at their texts (nor does
// a row name shared with the rule table, which both lists point to).
std::vector<int> positionsByName(const std::vector<TProp> &aRows)
{
    // Sorting positions instead of rows leaves the lists untouched and moves integers rather than
    // large records.
    std::vector<int> positions(aRows.size());
    for (std::size_t i = 0; i < aRows.size(); ++i)
        positions[i] = static_cast<int>(i);
    // For the names "Width", "Y", "X" the lengths are 5, 1, 1, so the order is X, Y, Width, and
    // the result is 2, 1, 0. The stable sort keeps rows of one name in list order.
    std::stable_sort(positions.begin(), positions.end(), [&](int x, int y) {
        const QString &a = aRows[static_cast<std::size_t>(x)].PropName;
        const QString &b = aRows[static_cast<std::size_t>(y)].PropName;
        if (a.size() != b.size())
            return a.size() < b.size();
        // Two names that share their characters are equal, so neither comes first; the pointer
        // test settles that before any characters are read.
        return a.constData() != b.constData() && a < b;
    });
    return positions;
}

// Each row of either list against every row of its name in the other, the row itself deciding:
// true when a row has no partner of its name or a partner that does not agree. Both lists are
// ordered by name and walked in step, a name at a time: this runs for every control of every
// form compared, where an index of each list by name cost most of the comparison.
bool anyRowUnmatchedEitherWay(const std::vector<TProp> &aLeft, const std::vector<TProp> &aRight)
{
    const std::vector<int> left = positionsByName(aLeft);
    const std::vector<int> right = positionsByName(aRight);
    const auto nameAt = [](const std::vector<TProp> &aRows, const std::vector<int> &aOrder,
                           std::size_t aAt) -> const QString & {
        return aRows[static_cast<std::size_t>(aOrder[aAt])].PropName;
    };
    std::size_t l = 0;
    std::size_t r = 0;
    while (l < left.size() || r < right.size()) {
        // A name that only one list has leaves its rows without a partner.
        if (l == left.size() || r == right.size())
            return true;
        const QString &name = nameAt(aLeft, left, l);
        // Both lists follow the same order, so different names at the two heads mean that the one
        // ordered first does not occur in the other list. Its rows have no partner, and no search
        // ahead is needed.
        if (name != nameAt(aRight, right, r))
            return true;
        // Finds the end of the run of this name on each side; the runs are [l, lEnd) and [r,
        // rEnd), and each holds at least one row.
        std::size_t lEnd = l + 1;
        while (lEnd < left.size() && nameAt(aLeft, left, lEnd) == name)
            ++lEnd;
        std::size_t rEnd = r + 1;
        while (rEnd < right.size() && nameAt(aRight, right, rEnd) == name)
            ++rEnd;
        for (std::size_t i = l; i < lEnd; ++i) {
            const TProp &x = aLeft[static_cast<std::size_t>(left[i])];
            for (std::size_t k = r; k < rEnd; ++k) {
                const TProp &y = aRight[static_cast<std::size_t>(right[k])];
                // Asked in both directions because the deciding row picks the text. If x goes by
                // compare text "7" and y goes by value, the two questions look at different
                // fields, and both must come out equal.
                if (!rowsAgree(x, y) || !rowsAgree(y, x))
                    return true;
            }
        }
        // Moving both heads past their runs keeps them on names not yet examined, which the head
        // comparison above depends on.
        l = lEnd;
        r = rEnd;
    }
    return false;
}

// The first and last of the entries of one control, which lie next to each other in the
// range of its program and task; (0, -1) when it has none.
template<class Entry, class Each>
model::IndexRange controlSpan(const model::SideRef &aSide, const TDisplay_Item &aControl,
                              Each aEach)
{
    model::IndexRange span;
    bool found = false;
    // aEach visits the whole task range. The first entry owned by the control sets Start, and each
    // owned one moves Stop, so the span is exact only while a control's entries are adjacent.
    aEach(aSide, aControl, [&](int aIndex, const Entry &aEntry) {
        if (!ownedBy(aEntry, aControl))
            return;
        if (!found)
            span.Start = aIndex;
        span.Stop = aIndex;
        found = true;
    });
    return span;
}

// Both ends are included: {4, 6} has length 3, and the default (0, -1) has length 0.
int spanLength(model::IndexRange aSpan)
{
    return aSpan.Stop < aSpan.Start ? 0 : aSpan.Stop - aSpan.Start + 1;
}

// Compares stored values and expression ISNs directly, without names or lookups. The count is
// checked first, then each left entry is looked up by its property id.
bool propertyEntriesDiffer(const model::SideRef &aLeftSide, const model::SideRef &aRightSide,
                           const TDisplay_Item &aLeft, const TDisplay_Item &aRight)
{
    auto each = [](const model::SideRef &s, const TDisplay_Item &c, auto visit) {
        forEachPropertyEntry(s, c, visit);
    };
    // The entry type is given explicitly because controlSpan cannot deduce it from the generic
    // visitor.
    const model::IndexRange left = controlSpan<TDisplay_Item_Property>(aLeftSide, aLeft, each);
    const model::IndexRange right = controlSpan<TDisplay_Item_Property>(aRightSide, aRight, each);
    if (spanLength(left) != spanLength(right))
        return true;
    if (spanLength(left) == 0)
        return false;
    // A span that is not empty can only come from a side with data, so data may be dereferenced
    // here; the length tests above must stay in front.
    const auto &leftEntries = aLeftSide.data->Display_Item_Properties;
    const auto &rightEntries = aRightSide.data->Display_Item_Properties;
    // The first right entry of each property id.
    QHash<int, int> firstOfId;
    // Walking backwards lets earlier entries overwrite later ones. With one id at positions 10 and
    // 11, 11 is stored first and 10 replaces it, so the first entry remains.
    for (int i = right.Stop; i >= right.Start; --i)
        firstOfId[rightEntries[static_cast<std::size_t>(i)].PropertyNameID] = i;
    // Only the left entries are walked. As the counts are equal, finding each left id on the right
    // means both sides have the same ids, provided no id repeats within a control.
    for (int i = left.Start; i <= left.Stop; ++i) {
        const TDisplay_Item_Property &entry = leftEntries[static_cast<std::size_t>(i)];
        const auto found = firstOfId.constFind(entry.PropertyNameID);
        if (found == firstOfId.constEnd())
            return true;
        const TDisplay_Item_Property &partner = rightEntries[static_cast<std::size_t>(*found)];
        if (partner.Value != entry.Value || partner.Expression != entry.Expression)
            return true;
    }
    return false;
}

// Joins the four compared fields into one text. The separator keeps neighbours apart: task 1 with
// component 23 and task 12 with component 3 would otherwise both end in "123".
QString triggerKey(const TDisplay_Item_Trigger &aEntry)
{
    return letter(aEntry.Trigger_Type) + QChar(0x1F) + aEntry.Trigger + QChar(0x1F)
        + decimal(aEntry.Trigger_User_Event_Definition_Task) + QChar(0x1F)
        + decimal(aEntry.Magic_Component_ID);
}

// Compares the triggers of two controls by key after their counts, so the order in which they are
// stored plays no part.
bool triggerEntriesDiffer(const model::SideRef &aLeftSide, const model::SideRef &aRightSide,
                          const TDisplay_Item &aLeft, const TDisplay_Item &aRight)
{
    auto each = [](const model::SideRef &s, const TDisplay_Item &c, auto visit) {
        forEachTriggerEntry(s, c, visit);
    };
    const model::IndexRange left = controlSpan<TDisplay_Item_Trigger>(aLeftSide, aLeft, each);
    const model::IndexRange right = controlSpan<TDisplay_Item_Trigger>(aRightSide, aRight, each);
    if (spanLength(left) != spanLength(right))
        return true;
    if (spanLength(left) == 0)
        return false;
    const auto &leftEntries = aLeftSide.data->Display_Item_Triggers;
    const auto &rightEntries = aRightSide.data->Display_Item_Triggers;
    // A set suffices, since only the presence of a key is asked for. Both sides have data at this
    // point, because their spans are not empty.
    QSet<QString> rightKeys;
    for (int i = right.Start; i <= right.Stop; ++i)
        rightKeys.insert(triggerKey(rightEntries[static_cast<std::size_t>(i)]));
    for (int i = left.Start; i <= left.Stop; ++i) {
        if (!rightKeys.contains(triggerKey(leftEntries[static_cast<std::size_t>(i)])))
            return true;
    }
    return false;
}

// A record field that differs between two controls.
struct RecordField
{
    const char *name;
    bool (*differs)(const TDisplay_Item &, const TDisplay_Item &);
};

// Taking the member pointer as a template argument gives each field its own function of one common
// signature, which is what lets fields of different types share one constant table.
template<auto Field> bool fieldDiffers(const TDisplay_Item &aLeft, const TDisplay_Item &aRight)
{
    return aLeft.*Field != aRight.*Field;
}

// The fields of two control records compared before their lists and entries, in this order.
constexpr RecordField kRecordFields[] = {
    { "Model_ID", &fieldDiffers<&TDisplay_Item::Model_ID> },
    { "Name", &fieldDiffers<&TDisplay_Item::Name> },
    { "Format", &fieldDiffers<&TDisplay_Item::Format> },
    { "Format_Expr", &fieldDiffers<&TDisplay_Item::Format_Expr> },
    { "Text", &fieldDiffers<&TDisplay_Item::Text> },
    { "Color", &fieldDiffers<&TDisplay_Item::Color> },
    { "ColorExpr", &fieldDiffers<&TDisplay_Item::ColorExpr> },
    { "Font", &fieldDiffers<&TDisplay_Item::Font> },
    { "FontExpr", &fieldDiffers<&TDisplay_Item::FontExpr> },
    { "PrgTask_Num", &fieldDiffers<&TDisplay_Item::PrgTask_Num> },
    { "Style", &fieldDiffers<&TDisplay_Item::Style> },
    { "Top", &fieldDiffers<&TDisplay_Item::Top> },
    { "Left", &fieldDiffers<&TDisplay_Item::Left> },
    { "Width", &fieldDiffers<&TDisplay_Item::Width> },
    { "Height", &fieldDiffers<&TDisplay_Item::Height> },
    { "MultiMarking", &fieldDiffers<&TDisplay_Item::MultiMarking> },
    { "Allow_Parking", &fieldDiffers<&TDisplay_Item::Allow_Parking> },
    { "Modifiable", &fieldDiffers<&TDisplay_Item::Modifiable> },
    { "Data_v10_ID", &fieldDiffers<&TDisplay_Item::Data_v10_ID> },
    { "Data_Expr_ISN", &fieldDiffers<&TDisplay_Item::Data_Expr_ISN> },
    { "Data_Parent_ID", &fieldDiffers<&TDisplay_Item::Data_Parent_ID> },
    { "DotNetObject_v10_ID", &fieldDiffers<&TDisplay_Item::DotNetObject_v10_ID> },
    { "DotNetObject_v10_Parent_ID", &fieldDiffers<&TDisplay_Item::DotNetObject_v10_Parent_ID> },
};

bool isTableModel(int aModelNameID)
{
    static const char *const kTables[] = { "CTRL_GUI0_TABLE", "CTRL_GUI1_TABLE",
                                           "CTRL_RICH_CLIENT_TABLE", "CTRL_WEB_CLIENT_TABLE" };
    const QString name = foundation::GetDisplayItemModelName(aModelNameID);
    // A model id without a name is not a table, so its children are not compared.
    if (name.isEmpty())
        return false;
    for (const char *table : kTables) {
        if (name == QLatin1String(table))
            return true;
    }
    return false;
}

// The first control of the program and task's range with that form and platform id.
const TDisplay_Item *findControl(const model::SideRef &aSide, int aProgram, int aTask, int aDisplay,
                                 int aIsn)
{
    const std::vector<TDisplay_Item> *items = controlsOf(aSide);
    if (items == nullptr)
        return nullptr;
    const model::IndexRange range
        = clipped(model::GetDisplayItemsIndexRange_Comps(aSide, aProgram, aTask), items->size());
    // Only form and ISN are tested, so program and task rest on the range. The returned pointer
    // refers into the side's control array and is valid only while that array is not changed.
    for (int i = range.Start; i <= range.Stop; ++i) {
        const TDisplay_Item &item = (*items)[static_cast<std::size_t>(i)];
        if (item.Display_ID == aDisplay && item.v10_ID == aIsn)
            return &item;
    }
    return nullptr;
}

// Whether the text, upper-cased, contains one of the words (upper-case ASCII). The type names
// asked about are the platform's model constants, plain ASCII, whose upper case is a matter of
// their bytes: no upper-cased copy is made for them, as it is for any other text.
bool upperCasedContainsAny(const QString &aText, std::initializer_list<std::string_view> aWords)
{
    const bool ascii
        = std::all_of(aText.cbegin(), aText.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // Outside ASCII, upper-casing can change a text's length, so a comparison character by
    // character would not be equivalent; Qt's own conversion is used instead.
    if (!ascii) {
        const QString upper = aText.toUpper();
        return std::any_of(aWords.begin(), aWords.end(), [&](std::string_view aWord) {
            return upper.contains(QLatin1String(aWord.data(), qsizetype(aWord.size())));
        });
    }
    // Shifts only a to z and returns other characters as they are, so "Group_1" is read as
    // "GROUP_1".
    const auto upperAt = [&](qsizetype aAt) {
        const char16_t c = aText.at(aAt).unicode();
        return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    };
    for (std::string_view word : aWords) {
        const qsizetype length = qsizetype(word.size());
        // Tries each start at which the word still fits. A text shorter than the word gives no
        // start at all, so an empty type name contains none of the words.
        for (qsizetype at = 0; at + length <= aText.size(); ++at) {
            qsizetype k = 0;
            while (k < length && upperAt(at + k) == char16_t(word[std::size_t(k)]))
                ++k;
            if (k == length)
                return true;
        }
    }
    return false;
}

// Decides which controls get no line in the store's lists. It affects FillFormControlsFromSide
// only; CompareFormControlLists takes all controls of the form.
bool isSkippedControlType(const TDisplay_Item &aControl, const QString &aType)
{
    static const char *const kTableParts[]
        = { "CTRL_GUI1_TABLE", "CTRL_GUI0_COLUMN",       "CTRL_GUI1_COLUMN",       "CTRL_GUI0_LINE",
            "CTRL_GUI1_LINE",  "CTRL_RICH_CLIENT_TABLE", "CTRL_RICH_CLIENT_COLUMN" };
    // These names are matched in full and in their exact case, unlike the words at the end, which
    // may occur anywhere and in either case.
    for (const char *part : kTableParts) {
        if (aType == QLatin1String(part))
            return true;
    }
    // Static_Type 0 is skipped, 1 with the text "Total" is skipped, 1 with an empty text is kept,
    // and 2 or more is kept. The return below settles statics before the word search.
    if (aType == QLatin1String("CTRL_GUI0_STATIC") || aType == QLatin1String("CTRL_GUI1_STATIC")
        || aType == QLatin1String("CTRL_TEXT_STATIC")) {
        // Only a text static without a text, and the drawn statics, count as controls.
        const bool kept
            = aControl.Static_Type > 1 || (aControl.Static_Type == 1 && aControl.Text.isEmpty());
        return !kept;
    }
    return upperCasedContainsAny(aType, { "GROUP", "LABEL", "SUBFORM" });
}

// Turns a property row into a line of level 1 that belongs to the control line before it. It
// carries no ISN or form of its own, so its control is found by position in the list or through
// IndexToData.
records::TCompareFormItem propertyRowLine(const TProp &aRow, int aIndexToData)
{
    records::TCompareFormItem line;
    line.Level = 1;
    line.PropName = aRow.PropName;
    line.PropValue = aRow.PropValue;
    line.Magic_Component_ID = aRow.Magic_Component_ID;
    line.PropValueForCompare = aRow.PropValueForCompare;
    line.ComparePropValueForCompare = aRow.ComparePropValueForCompare;
    line.Expression = aRow.Expr;
    line.Parent = aRow.Parent;
    // This is the position of the control in the side's array, not of the property entry; all rows
    // of a control share it with their control line.
    line.IndexToData = aIndexToData;
    return line;
}

// Control lines with a mark other than "C" are left out, so their property rows are neither
// compared nor marked.
bool isOpenControlLine(const records::TCompareFormItem &aLine)
{
    return aLine.Level == 0 && (aLine.vMode.isEmpty() || aLine.vMode == kChangedMark);
}

// The property rows under the control line at aLine: the lines after it up to the next
// control line.
void appendRowsOf(const std::vector<records::TCompareFormItem> &aLines, int aLine,
                  std::vector<int> &aRows)
{
    // Appends without clearing, which lets the caller gather the rows of several control lines in
    // one list. The end of the list closes the last control's rows.
    for (int i = aLine + 1; i < static_cast<int>(aLines.size()) && aLines[i].Level != 0; ++i)
        aRows.push_back(i);
}

} // namespace

// The rule is not symmetric: the deciding row's flag chooses between the two texts. A deciding row
// shown as "3" with compare text "12" agrees with one shown as "5" with compare text "12",
// provided its flag is set.
bool PropRowsAgree(const QString &aDecidingValue, const QString &aDecidingCompareValue,
                   bool aDecidingByCompareValue, const QString &aOtherValue,
                   const QString &aOtherCompareValue)
{
    return aDecidingByCompareValue ? aDecidingCompareValue == aOtherCompareValue
                                   : aDecidingValue == aOtherValue;
}

// ---- Control lines with property rows --------------------------------------------------------

void FillFormControlsFromSide(int aListSide, const model::SideRef &aSide, int aProgram, int aTask,
                              int aDisplay)
{
    // 0 is the left list and 1 the right; with another number neither list is touched.
    if (aListSide != 0 && aListSide != 1)
        return;
    ComparisonStore &store = comparisonStore();
    std::vector<records::TCompareFormItem> &lines
        = aListSide == 0 ? store.Left_FormItems : store.Right_FormItems;
    // Cleared before the side is examined, so a side without data leaves an empty list rather than
    // the lines of the form filled before.
    lines.clear();
    const std::vector<TDisplay_Item> *items = controlsOf(aSide);
    if (items == nullptr)
        return;
    for (int position : formControls(aSide, aProgram, aTask, aDisplay)) {
        const TDisplay_Item &item = (*items)[static_cast<std::size_t>(position)];
        // The type is looked up once and used both for the skip test and as the text of the line.
        const QString type = foundation::GetDisplayItemModelName(item.ModelNameID);
        if (isSkippedControlType(item, type))
            continue;
        records::TCompareFormItem line;
        line.Level = 0;
        line.Program_ID = item.Program_ID;
        line.Task_ID = item.Task_ID;
        line.Display_ID = item.Display_ID;
        line.Control_type = type;
        line.Name = item.Name;
        line.Variable_AA = item.Data;
        line.FlowISN = item.v10_ID;
        // The position in the side's control array is what AddFormControlPropertyRows later uses
        // to find the control again, so the array must not change between the two calls.
        line.IndexToData = position;
        lines.push_back(std::move(line));
    }
}

// Builds the rows in three steps: the fixed rows, those of the caller's addition, then one row for
// each property entry of the control that has a value or an expression.
std::vector<TProp> GetFormControlPropertyRows(const model::SideRef &aSide,
                                              const TDisplay_Item &aControl,
                                              const ControlRowsAddition &aAddition)
{
    std::vector<TProp> rows = fixedRows(kPropertyRowRules, aSide, aControl);
    // The addition gets the list itself, so it can change the fixed rows as well as add to them.
    // It runs before the property entries are added and does not see those.
    if (aAddition)
        aAddition(aSide, aControl, rows);
    // The default property ids are read from the vocabulary for the help test below, so they are
    // initialised first.
    foundation::InitDefaultPropertyNames();
    const foundation::TDefaultProperties &defaults = foundation::Vocabulary().DefaultProperties;
    forEachPropertyEntry(aSide, aControl, [&](int, const TDisplay_Item_Property &aEntry) {
        // An entry with neither a value nor a positive expression gives no row. As a side effect,
        // such an entry on one side only does not count as a difference here.
        if (!ownedBy(aEntry, aControl) || (aEntry.Value.isEmpty() && aEntry.Expression <= 0))
            return;
        TProp row;
        row.PropName = foundation::GetDisplayItemPropertyName(aEntry.PropertyNameID);
        row.PropValue = aEntry.Value;
        row.PropertyNameID = aEntry.PropertyNameID;
        row.Magic_Component_ID = aEntry.Magic_Component_ID;
        // Entries store the expression's ISN; the row gets its number in the control's program and
        // task.
        if (aEntry.Expression > 0)
            row.Expr = expressionID(aSide, aControl, aEntry.Expression);
        row.Parent = aEntry.Parent;
        // Called after PropName is set, because the name decides whether a lookup by ISN takes
        // place.
        compareReferenceByIsn(aSide, row, aEntry.Value);
        // Helps are shown by their number in the side, looked up by their ISN.
        if (aEntry.PropertyNameID == defaults.HelpScreenID
            || aEntry.PropertyNameID == defaults.TooltipID
            || aEntry.PropertyNameID == defaults.HelpPromptID)
            row.PropValue = decimal(text::FindHelpIndexByV10ID(aSide, integerOf(aEntry.Value)));
        // At this point the row owns all it needs; nothing in it refers back to the entry.
        rows.push_back(std::move(row));
    });
    return rows;
}

// Rebuilds both lists with each control line followed by its property rows. The lines must come
// from the same sides as given here, since IndexToData is a position in the side's own control
// array.
void AddFormControlPropertyRows(ComparedSides aSides, const ControlRowsAddition &aAddition)
{
    ComparisonStore &store = comparisonStore();
    for (int side = 0; side < 2; ++side) {
        std::vector<records::TCompareFormItem> &lines
            = side == 0 ? store.Left_FormItems : store.Right_FormItems;
        if (lines.empty())
            continue;
        const model::SideRef from = side == 0 ? aSides.left : aSides.right;
        const std::vector<TDisplay_Item> *items = controlsOf(from);
        // The property rows are gathered first and the lines made at their exact number: the
        // lines are large and stay for the whole task comparison, and a guessed capacity left
        // about a third of them unused (or, passed, doubled).
        std::vector<std::vector<TProp>> rowsOfLine(lines.size());
        std::size_t total = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const records::TCompareFormItem &line = lines[i];
            // Existing property rows are dropped and made anew, so a second call replaces the rows
            // instead of doubling them.
            if (line.Level != 0)
                continue;
            ++total;
            // A line whose index does not lead to a control is kept in the list but gets no rows.
            if (items == nullptr || line.IndexToData < 0
                || line.IndexToData >= static_cast<int>(items->size()))
                continue;
            const TDisplay_Item &control = (*items)[static_cast<std::size_t>(line.IndexToData)];
            rowsOfLine[i] = GetFormControlPropertyRows(from, control, aAddition);
            total += rowsOfLine[i].size();
        }
        std::vector<records::TCompareFormItem> rebuilt;
        // Exact, because total counts each control line and each of its rows: three controls with
        // 10, 12 and 9 rows need 3 + 31 = 34 lines.
        rebuilt.reserve(total);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const records::TCompareFormItem &line = lines[i];
            if (line.Level != 0)
                continue;
            // Copied rather than moved, because line.IndexToData is still read for the rows that
            // follow.
            rebuilt.push_back(line);
            for (const TProp &row : rowsOfLine[i])
                rebuilt.push_back(propertyRowLine(row, line.IndexToData));
            // Swapping with an empty vector releases the memory of these rows at once, which
            // clear() would not do. This keeps the gathered rows and the finished lines from both
            // being held in full.
            std::vector<TProp>().swap(rowsOfLine[i]);
        }
        lines = std::move(rebuilt);
    }
}

// Marks differing property rows and their control lines with "C" in the store. With aCheckOnly
// true the answer is the return value and the work stops at the first difference; otherwise the
// answer lies in the marks, and the return value is false.
bool CompareFormItemProperties(bool aCheckOnly)
{
    ComparisonStore &store = comparisonStore();
    std::vector<records::TCompareFormItem> &left = store.Left_FormItems;
    std::vector<records::TCompareFormItem> &right = store.Right_FormItems;
    // In a check, unequal line counts are already a difference, and no line is marked for it.
    // Without the check the counts do not matter, as the marks are wanted line by line.
    if (aCheckOnly && left.size() != right.size())
        return true;

    // The right control lines by ISN, each ISN with its lines in order.
    QHash<int, QList<int>> rightControls;
    for (int i = 0; i < static_cast<int>(right.size()); ++i) {
        if (right[i].Level == 0)
            rightControls[right[i].FlowISN].append(i);
    }

    // The walk is led by the left controls. Right rows are compared only when a left control line
    // with the same ISN is open.
    for (int l = 0; l < static_cast<int>(left.size()); ++l) {
        if (!isOpenControlLine(left[l]))
            continue;
        std::vector<int> leftRows;
        appendRowsOf(left, l, leftRows);
        // Every open right line of the ISN gives its rows; the last of them is the partner.
        int partner = -1;
        // Stays empty when the ISN has no open right line. Each left row then finds no name, and
        // it is marked together with the left control line.
        std::vector<int> rightRows;
        for (int r : rightControls.value(left[l].FlowISN)) {
            if (!isOpenControlLine(right[r]))
                continue;
            appendRowsOf(right, r, rightRows);
            partner = r;
        }
        // Marks the control lines above a differing row. The right one is marked only when there
        // is a partner, since -1 is no position.
        auto markLines = [&] {
            left[l].vMode = kChangedMark;
            if (partner >= 0)
                right[partner].vMode = kChangedMark;
        };

        // A control has a few property rows: its partner's rows of a name are found by a look
        // along them, instead of an index of every name built for each control.
        for (int row : leftRows) {
            // Records that the name occurs on the other side, whether or not the values agree. A
            // disagreeing pair was marked in the loop, so the test after it deals only with names
            // that are absent.
            bool named = false;
            for (int other : rightRows) {
                if (right[other].PropName != left[row].PropName)
                    continue;
                named = true;
                if (rowsAgree(left[row], right[other]))
                    continue;
                left[row].vMode = kChangedMark;
                right[other].vMode = kChangedMark;
                markLines();
                if (aCheckOnly)
                    return true;
            }
            if (!named) {
                left[row].vMode = kChangedMark;
                markLines();
                if (aCheckOnly)
                    return true;
            }
        }

        // The second pass lets the right rows decide. It finds names that only the right side has,
        // and disagreements that show only under the right row's compare text.
        for (int row : rightRows) {
            bool named = false;
            for (int other : leftRows) {
                if (left[other].PropName != right[row].PropName)
                    continue;
                named = true;
                if (rowsAgree(right[row], left[other]))
                    continue;
                right[row].vMode = kChangedMark;
                left[other].vMode = kChangedMark;
                markLines();
                if (aCheckOnly)
                    return true;
            }
            if (!named) {
                right[row].vMode = kChangedMark;
                markLines();
                if (aCheckOnly)
                    return true;
            }
        }
    }
    return false;
}

// ---- Whole control lists of two forms ----------------------------------------------------------

namespace {

// The rows of a control in the comparison of two control lists, its property and trigger
// entries given by aEachProperty and aEachTrigger in the order of their ranges.
template<class EachProperty, class EachTrigger>
std::vector<TProp> controlListRows(const model::SideRef &aSide, const TDisplay_Item &aControl,
                                   EachProperty aEachProperty, EachTrigger aEachTrigger)
{
    // Uses the list rule table, whose rows differ in part from those of
    // GetFormControlPropertyRows, so rows from the two functions must not be compared with each
    // other.
    std::vector<TProp> rows = fixedRows(kListRowRules, aSide, aControl);
    // Each entry handed over gives a row, even one with an empty value, so both sides must be
    // built by this same function for their row counts to be comparable.
    aEachProperty([&](const TDisplay_Item_Property &aEntry) {
        TProp row;
        row.PropName = foundation::GetDisplayItemPropertyName(aEntry.PropertyNameID);
        row.PropValue = aEntry.Value;
        row.PropertyNameID = aEntry.PropertyNameID;
        compareReferenceByIsn(aSide, row, aEntry.Value);
        rows.push_back(std::move(row));
    });
    // A trigger gives two rows, its type and its event: a control with 3 triggers gets 6 rows from
    // here.
    aEachTrigger([&](const TDisplay_Item_Trigger &aEntry) {
        TProp type;
        type.PropName = QStringLiteral("Event Type");
        type.PropValue = text::DecodeEventProperty(QStringLiteral("TRIGGER_TYPE"),
                                                   letter(aEntry.Trigger_Type));
        rows.push_back(std::move(type));
        TProp event;
        event.PropName = QStringLiteral("Event");
        // The event is described in the control's program, while the task comes from the trigger
        // entry itself, which need not be the control's own.
        event.PropValue = GetEventDescription(aSide, aControl.Program_ID,
                                              aEntry.Trigger_User_Event_Definition_Task,
                                              aEntry.Trigger_Type, integerOf(aEntry.Trigger));
        rows.push_back(std::move(event));
    });
    return rows;
}

// The entries (properties or triggers) of one program and task, ordered by the control they
// belong to (form, then item), each control's in the order of the range. A comparison of two
// control lists asks for the entries of every control of a form: a search of the task's whole
// range for each control cost more than building the rows it found.
template<class Entry> class EntriesByControl
{
public:
    EntriesByControl(const std::vector<Entry> *aEntries, model::IndexRange aRange, int aProgram,
                     int aTask)
        : m_entries(aEntries)
        , m_program(aProgram)
        , m_task(aTask)
    {
        // Without an array the order stays empty, so forEach makes no step and the null pointer is
        // not dereferenced.
        if (m_entries == nullptr)
            return;
        // Expects a range already clipped to the array, as entriesByControl passes it, because the
        // indexing here has no check of its own.
        for (int i = aRange.Start; i <= aRange.Stop; ++i) {
            const Entry &entry = (*m_entries)[static_cast<std::size_t>(i)];
            if (entry.Program_ID == aProgram && entry.Task_ID == aTask)
                m_order.push_back(i);
        }
        // Stability keeps the entries of one control in the order of the range, so rows made from
        // them come out as they would from a walk over the range itself.
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&](int x, int y) { return keyAt(x) < keyAt(y); });
    }

    // Whether the control's entries are among those ordered.
    bool holds(const TDisplay_Item &aControl) const
    {
        // Says only that the control lies in the program and task that were ordered. A control
        // without any entries is held too, and forEach simply visits nothing for it.
        return aControl.Program_ID == m_program && aControl.Task_ID == m_task;
    }

    template<class Visit> void forEach(const TDisplay_Item &aControl, Visit aVisit) const
    {
        const Key key { aControl.Display_ID, aControl.Item_ID };
        // A binary search for the first entry of the control; it relies on m_order being sorted by
        // the same key. With keys (1,2), (1,5), (1,5), (2,1) and the control (1,5), it lands on
        // the second entry.
        const auto first = std::partition_point(m_order.begin(), m_order.end(),
                                                [&](int x) { return keyAt(x) < key; });
        // Equal keys are adjacent after the sort, so the first different key ends the control's
        // entries.
        for (auto at = first; at != m_order.end() && keyAt(*at) == key; ++at)
            aVisit((*m_entries)[static_cast<std::size_t>(*at)]);
    }

private:
    using Key = std::pair<int, int>;
    Key keyAt(int aIndex) const
    {
        const Entry &entry = (*m_entries)[static_cast<std::size_t>(aIndex)];
        return { entry.Display_ID, entry.Item_ID };
    }

    // Not owned: it points at the side's array, which must outlive this object and keep its
    // contents, since m_order holds positions in it.
    const std::vector<Entry> *m_entries;
    int m_program;
    int m_task;
    std::vector<int> m_order;
};

// Binds EntriesByControl to one array of a side. The member pointer names the array and the
// function pointer its range lookup, so properties and triggers share this code.
template<class Entry>
EntriesByControl<Entry>
entriesByControl(const model::SideRef &aSide, const std::vector<Entry> model::TComp_Data::*aArray,
                 model::IndexRange (*aRangeOf)(model::SideRef, int, int), int aProgram, int aTask)
{
    const model::TComp_Data *side = aSide.data;
    // The program and task are passed on even without data, so holds still answers for them and
    // the visits are simply empty.
    if (side == nullptr)
        return EntriesByControl<Entry>(nullptr, {}, aProgram, aTask);
    const std::vector<Entry> &entries = side->*aArray;
    return EntriesByControl<Entry>(
        &entries, clipped(aRangeOf(aSide, aProgram, aTask), entries.size()), aProgram, aTask);
}

// The control's list rows, its entries taken from the ordered ones where they are held there.
std::vector<TProp> orderedListRows(const model::SideRef &aSide, const TDisplay_Item &aControl,
                                   const EntriesByControl<TDisplay_Item_Property> &aProperties,
                                   const EntriesByControl<TDisplay_Item_Trigger> &aTriggers)
{
    // A control of another program or task is not covered by the ordered entries and would seem to
    // have none, so its rows are built from a walk over its own range.
    if (!aProperties.holds(aControl) || !aTriggers.holds(aControl))
        return GetFormControlListRows(aSide, aControl);
    return controlListRows(
        aSide, aControl, [&](const auto &aVisit) { aProperties.forEach(aControl, aVisit); },
        [&](const auto &aVisit) { aTriggers.forEach(aControl, aVisit); });
}

} // namespace

// Builds the same rows as the ordered path, for a single control without prepared entries. It
// walks the task's property range and trigger range once each per call.
std::vector<TProp> GetFormControlListRows(const model::SideRef &aSide,
                                          const TDisplay_Item &aControl)
{
    // Tests program and task besides form and item, matching the filter EntriesByControl applies,
    // so both paths select the same entries.
    const auto owned = [&](const auto &aEntry) {
        return aEntry.Program_ID == aControl.Program_ID && aEntry.Task_ID == aControl.Task_ID
            && ownedBy(aEntry, aControl);
    };
    return controlListRows(
        aSide, aControl,
        [&](const auto &aVisit) {
            forEachPropertyEntry(aSide, aControl, [&](int, const TDisplay_Item_Property &aEntry) {
                if (owned(aEntry))
                    aVisit(aEntry);
            });
        },
        [&](const auto &aVisit) {
            forEachTriggerEntry(aSide, aControl, [&](int, const TDisplay_Item_Trigger &aEntry) {
                if (owned(aEntry))
                    aVisit(aEntry);
            });
        });
}

// Returns true at the first difference between the controls of two forms: their number, an ISN
// missing on the right, the number of rows, or a row that does not agree. It reads the sides
// directly and leaves the comparison store alone.
bool CompareFormControlLists(const model::SideRef &aLeftSide, int aLeftProgram, int aLeftTask,
                             int aLeftDisplay, const model::SideRef &aRightSide, int aRightProgram,
                             int aRightTask, int aRightDisplay)
{
    const std::vector<int> left = formControls(aLeftSide, aLeftProgram, aLeftTask, aLeftDisplay);
    const std::vector<int> right
        = formControls(aRightSide, aRightProgram, aRightTask, aRightDisplay);
    if (left.size() != right.size())
        return true;
    // Two forms without controls are equal. Beyond this point both lists have entries, which also
    // means that controlsOf gives no null pointer below.
    if (left.empty())
        return false;
    const std::vector<TDisplay_Item> &leftItems = *controlsOf(aLeftSide);
    const std::vector<TDisplay_Item> &rightItems = *controlsOf(aRightSide);
    using Properties = std::vector<TDisplay_Item_Property>;
    using Triggers = std::vector<TDisplay_Item_Trigger>;
    const auto properties = [](const model::SideRef &aSide, int aProgram, int aTask) {
        return entriesByControl<TDisplay_Item_Property>(
            aSide,
            static_cast<const Properties model::TComp_Data::*>(
                &model::TComp_Data::Display_Item_Properties),
            &model::GetDisplayItemPropertiesIndexRange_Comps, aProgram, aTask);
    };
    const auto triggers = [](const model::SideRef &aSide, int aProgram, int aTask) {
        return entriesByControl<TDisplay_Item_Trigger>(
            aSide,
            static_cast<const Triggers model::TComp_Data::*>(
                &model::TComp_Data::Display_Item_Triggers),
            &model::GetDisplayItemTriggersIndexRange_Comps, aProgram, aTask);
    };
    // Ordered once for each side before the loop, so each control costs a short search instead of
    // a walk over the whole task range.
    const auto leftProperties = properties(aLeftSide, aLeftProgram, aLeftTask);
    const auto leftTriggers = triggers(aLeftSide, aLeftProgram, aLeftTask);
    const auto rightProperties = properties(aRightSide, aRightProgram, aRightTask);
    const auto rightTriggers = triggers(aRightSide, aRightProgram, aRightTask);

    // The right form's first control of each ISN.
    QHash<int, int> rightByIsn;
    // Walks backwards so that the first control of a repeated ISN is the one that stays. The
    // values are positions in the side's control array, like those in right, not indices into
    // right.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        rightByIsn[rightItems[static_cast<std::size_t>(*it)].v10_ID] = *it;

    for (std::size_t k = 0; k < left.size(); ++k) {
        const TDisplay_Item &leftControl = leftItems[static_cast<std::size_t>(left[k])];
        // Controls usually stand at the same place in both forms, so that place is tried first.
        // right[k] exists because the counts are equal.
        int partner = right[k];
        if (rightItems[static_cast<std::size_t>(partner)].v10_ID != leftControl.v10_ID) {
            // With left ISNs 10, 20, 30 and right 10, 30, 20, the second left control meets 30 and
            // finds 20 through the index. A changed order alone is therefore no difference.
            const auto found = rightByIsn.constFind(leftControl.v10_ID);
            if (found == rightByIsn.constEnd())
                return true;
            partner = *found;
        }
        const TDisplay_Item &rightControl = rightItems[static_cast<std::size_t>(partner)];
        const std::vector<TProp> leftRows
            = orderedListRows(aLeftSide, leftControl, leftProperties, leftTriggers);
        const std::vector<TProp> rightRows
            = orderedListRows(aRightSide, rightControl, rightProperties, rightTriggers);
        // Unequal counts settle the matter before the two lists are sorted by name.
        if (leftRows.size() != rightRows.size())
            return true;
        if (anyRowUnmatchedEitherWay(leftRows, rightRows))
            return true;
    }
    return false;
}

// ---- One control against another ---------------------------------------------------------------

bool CompareFormControls(const model::SideRef &aLeftSide, int aLeftProgram, int aLeftTask,
                         int aLeftDisplay, int aLeftControlISN, const model::SideRef &aRightSide,
                         int aRightProgram, int aRightTask, int aRightDisplay, int aRightControlISN,
                         const records::TMergeConfig &aConfig)
{
    // Each control is looked up by its ISN in its own side, program, task and form, so the two may
    // lie in different tasks.
    const TDisplay_Item *left
        = findControl(aLeftSide, aLeftProgram, aLeftTask, aLeftDisplay, aLeftControlISN);
    const TDisplay_Item *right
        = findControl(aRightSide, aRightProgram, aRightTask, aRightDisplay, aRightControlISN);
    // Two absent controls count as equal; one absent control is a difference. After both tests the
    // pointers can be dereferenced.
    if (left == nullptr && right == nullptr)
        return false;
    if (left == nullptr || right == nullptr)
        return true;
    // The control's own record is decided first, so the children are examined only when the two
    // tables themselves are equal.
    if (CompareFormControlRecords(aLeftSide, aRightSide, *left, *right))
        return true;
    // Applies when either control is a table. With TableIsSingleControl off, a change in a column
    // or another child does not count as a change of the table.
    if (aConfig.TableIsSingleControl
        && (isTableModel(left->ModelNameID) || isTableModel(right->ModelNameID)))
        return CompareChildControls(aLeftSide, aRightSide, *left, *right);
    return false;
}

// Compares two records as stored, references by their ISNs. The steps go from plain fields to the
// lists held in the record and last to the entries, which need a walk over the task's ranges.
bool CompareFormControlRecords(const model::SideRef &aLeftSide, const model::SideRef &aRightSide,
                               const TDisplay_Item &aLeft, const TDisplay_Item &aRight)
{
    for (const RecordField &field : kRecordFields) {
        if (field.differs(aLeft, aRight))
            return true;
    }
    // These lists lie in the records themselves, so no side is needed to compare them.
    if (AreCustomPropertiesDifferent(aLeft.CustomProperties, aRight.CustomProperties)
        || AreCustomValidatorsDifferent(aLeft.CustomValidators, aRight.CustomValidators)
        || AreArgumentListsDifferent(aLeft.Arguments, aRight.Arguments))
        return true;
    return propertyEntriesDiffer(aLeftSide, aRightSide, aLeft, aRight)
        || triggerEntriesDiffer(aLeftSide, aRightSide, aLeft, aRight);
}

// Collects the direct children of a control in array order: the controls of the same form whose
// ISN_Father is its ISN. Children of children are not followed.
std::vector<TControlInfo> GetChildControlISNs(const model::SideRef &aSide,
                                              const TDisplay_Item &aControl)
{
    std::vector<TControlInfo> children;
    const std::vector<TDisplay_Item> *items = controlsOf(aSide);
    if (items == nullptr)
        return children;
    const model::IndexRange range = clipped(
        model::GetDisplayItemsIndexRange_Comps(aSide, aControl.Program_ID, aControl.Task_ID),
        items->size());
    for (int i = range.Start; i <= range.Stop; ++i) {
        const TDisplay_Item &item = (*items)[static_cast<std::size_t>(i)];
        // Stores a pointer into the side's control array, so the result must not be kept beyond a
        // change of that array.
        if (item.Display_ID == aControl.Display_ID && item.ISN_Father == aControl.v10_ID)
            children.push_back({ item.v10_ID, &item });
    }
    return children;
}

// Compares the direct children of two controls by ISN. Each pair goes through the record
// comparison only, so nothing below the children is examined.
bool CompareChildControls(const model::SideRef &aLeftSide, const model::SideRef &aRightSide,
                          const TDisplay_Item &aLeft, const TDisplay_Item &aRight)
{
    const std::vector<TControlInfo> left = GetChildControlISNs(aLeftSide, aLeft);
    const std::vector<TControlInfo> right = GetChildControlISNs(aRightSide, aRight);
    if (left.size() != right.size())
        return true;
    // The first right child of each ISN.
    QHash<int, const TDisplay_Item *> rightByIsn;
    // Walking backwards leaves the first child of a repeated ISN in the index.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        rightByIsn[it->ISN] = it->RecPointer;
    // Walking only the left children is enough to notice an extra one on the right as long as ISNs
    // do not repeat, because the counts are already known to be equal.
    for (const TControlInfo &child : left) {
        const auto found = rightByIsn.constFind(child.ISN);
        if (found == rightByIsn.constEnd())
            return true;
        if (CompareFormControlRecords(aLeftSide, aRightSide, *child.RecPointer, **found))
            return true;
    }
    return false;
}

// ---- List comparers ----------------------------------------------------------------------------

namespace {

// Compares by position, not by content: [A, B] against [B, A] differs. aEqual names the fields
// that count for each kind of entry.
template<class Entry, class Equal>
bool listsDiffer(const std::vector<Entry> &aLeft, const std::vector<Entry> &aRight, Equal aEqual)
{
    // Must come before the loop, which indexes aRight with the positions of aLeft.
    if (aLeft.size() != aRight.size())
        return true;
    for (std::size_t i = 0; i < aLeft.size(); ++i) {
        if (!aEqual(aLeft[i], aRight[i]))
            return true;
    }
    return false;
}

} // namespace

// An entry is its name and its expression; the expression is compared as stored, without a lookup
// in a side.
bool AreCustomPropertiesDifferent(const std::vector<records::TCustomProperty> &aLeft,
                                  const std::vector<records::TCustomProperty> &aRight)
{
    return listsDiffer(aLeft, aRight, [](const auto &l, const auto &r) {
        return l.Name == r.Name && l.Expression == r.Expression;
    });
}

// The message counts as well as the two expressions, so a reworded error text alone makes the
// lists differ.
bool AreCustomValidatorsDifferent(const std::vector<records::TCustomValidator> &aLeft,
                                  const std::vector<records::TCustomValidator> &aRight)
{
    return listsDiffer(aLeft, aRight, [](const auto &l, const auto &r) {
        return l.Name == r.Name && l.ConditionExpr == r.ConditionExpr && l.ErrorExpr == r.ErrorExpr
            && l.ErrorMessage == r.ErrorMessage;
    });
}

// The order of arguments carries meaning, which the comparison by position respects: swapping two
// different arguments is a change.
bool AreArgumentListsDifferent(const std::vector<records::TArgument> &aLeft,
                               const std::vector<records::TArgument> &aRight)
{
    return listsDiffer(aLeft, aRight, [](const auto &l, const auto &r) {
        return l.Expression == r.Expression && l.v10_ParentID == r.v10_ParentID
            && l.v10_VariableID == r.v10_VariableID && l.Skip == r.Skip && l.Name == r.Name;
    });
}

} // namespace compare
