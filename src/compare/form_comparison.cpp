/*
 * Builds the form, property and tag rows of a side and compares two sides' forms, from the form
 * line down to its controls. Forms are paired by key; a pair is tested on its own fields and
 * control lists, and then on its properties, tags and control properties, stopping at the first
 * difference. These detail checks fill the lists of the shared comparison store, so comparing form
 * lines overwrites what the store held for an earlier pair. The property and tag comparisons
 * offered to callers work on the lists passed in and return them marked.
 */
#include "compare/form_comparison.h"

#include "compare/form_control_comparison.h"
#include "compare/form_item_texts.h"
#include "compare/item_equality.h"
#include "foundation/control_type_names.h"
#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "text/object_names.h"
#include "text/property_decoders.h"

#include <QHash>

namespace compare {

namespace {

const QString kChanged = QStringLiteral("C");

// The loaded form at an index of a side's Displays, or null.
const records::TDisplay *formAt(const model::SideRef &aSide, int aIndex)
{
    // aIndex is a position in Displays, not a Display_ID; a missing side and a position outside
    // the array both give null.
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr || aIndex < 0 || aIndex >= static_cast<int>(side->Displays.size()))
        return nullptr;
    return &side->Displays[static_cast<std::size_t>(aIndex)];
}

// Calls aVisit for each row of aRows[aRange] that lies inside the array.
template<class Row, class Visit>
void forEachInRange(const std::vector<Row> &aRows, model::IndexRange aRange, Visit aVisit)
{
    // A negative start or a stop before the start means that there are no rows.
    if (aRange.Start < 0 || aRange.Stop < aRange.Start)
        return;
    // Stop is inclusive and is cut to the last row: a range of 5 to 9 over 8 rows visits 5, 6 and
    // 7. For an empty array last is -1 and the loop does not run. The result never exceeds Stop,
    // so it fits an int.
    const int last = std::min<long long>(aRange.Stop, static_cast<long long>(aRows.size()) - 1);
    for (int i = aRange.Start; i <= last; ++i)
        aVisit(i, aRows[static_cast<std::size_t>(i)]);
}

// Index ranges are looked up by program and task only, so they can hold the rows of several forms;
// Display_ID then tells those forms apart.
template<class Row> bool ownedByForm(const Row &aRow, const records::TDisplay &aForm)
{
    return aRow.Program_ID == aForm.Program_ID && aRow.Task_ID == aForm.Task_ID
        && aRow.Display_ID == aForm.Display_ID;
}

// A row that stands for a whole collection rolled into one text. The flag is set so that, when
// this row decides, the comparison is told to use PropValueForCompare.
TFormProperty compositeRow(const QString &aName, const QString &aCompareText)
{
    TFormProperty row;
    row.PropName = aName;
    row.PropValue = aCompareText;
    row.PropValueForCompare = aCompareText;
    row.ComparePropValueForCompare = true;
    return row;
}

// aSide must have data, because it is dereferenced without a test. formRows ensures this: it calls
// a builder only after finding the form in that side.
std::vector<TFormProperty> formProperties(const model::SideRef &aSide,
                                          const records::TDisplay &aForm)
{
    std::vector<TFormProperty> rows;
    const model::TComp_Data *side = aSide.data;
    forEachInRange(
        side->Display_Properties,
        model::GetDisplayPropertiesIndexRange_Comps(aSide, aForm.Program_ID, aForm.Task_ID),
        [&](int aIndex, const records::TDisplay_Property &aEntry) {
            // An entry with neither a value nor an expression gets no row, so it counts the same
            // as a property that is not there at all. An empty value with expression 7 is kept.
            if (!ownedByForm(aEntry, aForm) || (aEntry.Value.isEmpty() && aEntry.Expression <= 0))
                return;
            TFormProperty row;
            row.PropName = foundation::GetDisplayItemPropertyName(aEntry.PropertyNameID);
            row.PropValue = aEntry.Value;
            row.Expression = aEntry.Expression;
            row.Magic_Component_ID = aEntry.Magic_Component_ID;
            row.PropertyNameID = aEntry.PropertyNameID;
            row.IndexToData = aIndex;
            rows.push_back(std::move(row));
        });
    QString text;
    // An empty collection adds no row, so a form that has custom properties on one side only
    // differs by a missing name.
    if (!aForm.CustomProperties.empty()) {
        BuildCustomPropertiesText(aSide, aForm.Program_ID, aForm.Task_ID, aForm.CustomProperties,
                                  false, text);
        rows.push_back(compositeRow(QStringLiteral("Custom Properties"), text));
    }
    if (!aForm.ContextVariables.empty()) {
        BuildContextVariablesText(aSide, aForm.Program_ID, aForm.Task_ID, aForm.ContextVariables,
                                  false, text);
        rows.push_back(compositeRow(QStringLiteral("Context Variables"), text));
    }
    // The owner is filled in at the end so that the composite rows, which come from no single
    // entry, get it too.
    for (TFormProperty &row : rows) {
        row.Level = 0;
        row.Program_ID = aForm.Program_ID;
        row.Task_ID = aForm.Task_ID;
        row.Display_ID = aForm.Display_ID;
    }
    return rows;
}

// Like formProperties, this relies on formRows having checked the side and the form.
std::vector<TCompareTag> formTags(const model::SideRef &aSide, const records::TDisplay &aForm)
{
    std::vector<TCompareTag> lines;
    const model::TComp_Data *side = aSide.data;
    forEachInRange(side->Tags_Table,
                   model::GetTagsTableIndexRange_Comps(aSide, aForm.Program_ID, aForm.Task_ID),
                   [&](int aIndex, const records::TTag &aTag) {
                       if (!ownedByForm(aTag, aForm))
                           return;
                       TCompareTag line;
                       line.Program_ID = aTag.Program_ID;
                       line.Task_ID = aTag.Task_ID;
                       line.Display_ID = aTag.Display_ID;
                       line.TagNo = aTag.TagNo;
                       line.Tag_Name = aTag.Tag_Name;
                       line.Tag_Name_Exp = aTag.Tag_Name_Exp;
                       line.Tag_ISN = aTag.Tag_ISN;
                       line.Tag_Expr = aTag.Tag_Expr;
                       line.Tag_Picture = aTag.Tag_Picture;
                       line.Tag_Picture_Expr = aTag.Tag_Picture_Expr;
                       line.Field_Name = aTag.Field_Name;
                       line.Virtual_ID = aTag.Virtual_ID;
                       line.v10_ParentID = aTag.v10_ParentID;
                       line.v10_VariableID = aTag.v10_VariableID;
                       line.IndexToData = aIndex;
                       // Tags take their FlowISN from Tag_ISN, whereas form lines take it from
                       // v10_ID.
                       line.FlowISN = aTag.Tag_ISN;
                       line.XMLNode = aTag.XMLNode;
                       lines.push_back(std::move(line));
                   });
    return lines;
}

// The rows of the form at an index of a side's Displays; none when it is not a form there.
template<class Row>
std::vector<Row> formRows(const model::SideRef &aSide, int aForm,
                          std::vector<Row> (*aBuild)(const model::SideRef &,
                                                     const records::TDisplay &))
{
    // The builders run only for a form that exists, which is what lets them use the side's data
    // without a test.
    if (const records::TDisplay *form = formAt(aSide, aForm))
        return aBuild(aSide, *form);
    return {};
}

void markChanged(TFormProperty &aRow, RgbColor aColour)
{
    aRow.vMode = kChanged;
    aRow.LineBGColor = aColour;
}

// The order of the arguments matters: only the deciding row's flag is handed on, so swapping the
// two rows can change the answer when just one of them has it set.
bool rowsAgree(const TFormProperty &aDeciding, const TFormProperty &aOther)
{
    return PropRowsAgree(aDeciding.PropValue, aDeciding.PropValueForCompare,
                         aDeciding.ComparePropValueForCompare, aOther.PropValue,
                         aOther.PropValueForCompare);
}

// Maps a name to the positions of all rows that carry it, in list order. Positions stay valid
// because the passes mark rows but never add, remove or move them.
QHash<QString, QList<int>> rowsByName(const std::vector<TFormProperty> &aRows)
{
    QHash<QString, QList<int>> index;
    for (int i = 0; i < static_cast<int>(aRows.size()); ++i)
        index[aRows[static_cast<std::size_t>(i)].PropName].append(i);
    return index;
}

// One pass of the property comparison: each row of aRows (that aOnlyUnmarked lets through)
// against the rows of its name in aOthers, the other row deciding. True when it stopped at a
// difference in check-only mode.
bool markPropertyRows(std::vector<TFormProperty> &aRows, std::vector<TFormProperty> &aOthers,
                      bool aOnlyUnmarked, bool aCheckOnly, RgbColor aColour)
{
    // Looking rows up by name makes their order irrelevant: the same properties listed differently
    // on the two sides still match.
    const QHash<QString, QList<int>> others = rowsByName(aOthers);
    for (TFormProperty &row : aRows) {
        // Rows that already carry a mark are left out of the second pass; their difference is
        // known.
        if (aOnlyUnmarked && !row.vMode.isEmpty())
            continue;
        const auto named = others.constFind(row.PropName);
        // A name the other list lacks is a difference by itself, and only this row can be marked
        // for it.
        if (named == others.constEnd()) {
            markChanged(row, aColour);
            if (aCheckOnly)
                return true;
            continue;
        }
        // The row is held against every row of its name, not just the first, so it stays unmarked
        // by this loop only if all of them agree with it.
        for (int other : *named) {
            TFormProperty &partner = aOthers[static_cast<std::size_t>(other)];
            if (rowsAgree(partner, row))
                continue;
            markChanged(row, aColour);
            markChanged(partner, aColour);
            if (aCheckOnly)
                return true;
        }
    }
    return false;
}

template<class Row> bool anyMarked(const std::vector<Row> &aRows)
{
    for (const Row &row : aRows) {
        if (!row.vMode.isEmpty())
            return true;
    }
    return false;
}

// Marks the property rows of two forms against each other in place; see CompareFormProperties.
bool markFormProperties(std::vector<TFormProperty> &aLeft, std::vector<TFormProperty> &aRight,
                        bool aCheckOnly, const foundation::CompareOptions &aOptions)
{
    RgbColor colour = 0;
    GetMarkColor(kChanged, colour, aOptions);
    // The left rows go first, with the right rows deciding. This pass finds names missing on the
    // right, but not names missing on the left.
    if (markPropertyRows(aLeft, aRight, false, aCheckOnly, colour))
        return true;
    // The second pass swaps the roles: the left rows now decide, and right rows whose name is
    // missing on the left get their mark. For left A, B and right B, C, the first pass marks A and
    // this one marks C.
    if (markPropertyRows(aRight, aLeft, true, aCheckOnly, colour))
        return true;
    // Outside check-only mode the passes return false even after marking rows, so the answer has
    // to be read from the marks.
    return anyMarked(aLeft) || anyMarked(aRight);
}

// Marks and realigns the tag lines of two forms in place; see CompareFormTags.
bool markFormTags(std::vector<TCompareTag> &aLeft, std::vector<TCompareTag> &aRight,
                  bool aCheckOnly, const foundation::CompareOptions &aOptions,
                  const TagItemTest &aTagsEqual)
{
    KeyedComparison<TCompareTag> how;
    how.key = [](const TCompareTag &line) {
        // The expression number is part of the key, so tags of the same name with different
        // expressions do not share one: Grid with 0 and Grid with 3 become Grid0 and Grid3.
        return line.Tag_Name + QString::number(line.Tag_Name_Exp);
    };
    how.itemsEqual = aTagsEqual;
    return CompareKeyedLists(aLeft, aRight, how, aOptions, aCheckOnly);
}

// Properties, then tags, then controls of a matched pair of forms: true at the first that
// differs.
bool formDetailsDiffer(const TForm_Array &aLeft, const TForm_Array &aRight,
                       const foundation::CompareOptions &aOptions, const TagItemTest &aTagsEqual,
                       ComparedSides aSides)
{
    // The lists of the store are used as working space, and each pair of forms overwrites them. A
    // pair that differs early leaves the later lists untouched, so these still hold the rows of an
    // earlier pair.
    ComparisonStore &store = comparisonStore();
    store.Left_FormProperties = formRows(aSides.left, aLeft.IndexToData, formProperties);
    store.Right_FormProperties = formRows(aSides.right, aRight.IndexToData, formProperties);
    // Only a yes or no is needed, so all three checks run in check-only mode and the marks they
    // leave behind may be incomplete.
    if (markFormProperties(store.Left_FormProperties, store.Right_FormProperties, true, aOptions))
        return true;
    store.Left_FormTags = formRows(aSides.left, aLeft.IndexToData, formTags);
    store.Right_FormTags = formRows(aSides.right, aRight.IndexToData, formTags);
    if (markFormTags(store.Left_FormTags, store.Right_FormTags, true, aOptions, aTagsEqual))
        return true;
    // Controls are found by program, task and display id, unlike properties and tags, which go by
    // the form's position. The first argument is 0 for the left side and 1 for the right.
    FillFormControlsFromSide(0, aSides.left, aLeft.Program_ID, aLeft.Task_ID, aLeft.Display_ID);
    FillFormControlsFromSide(1, aSides.right, aRight.Program_ID, aRight.Task_ID, aRight.Display_ID);
    AddFormControlPropertyRows(aSides);
    // Takes no lists as arguments, so both fills and the added property rows have to be in place
    // before this call.
    return CompareFormItemProperties(true);
}

} // namespace

// Supplies the item tests for forms and tags, both running through the shared section test and
// differing only in the section name.
FormItemTests SectionFormItemTests(const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    // Options and sides are captured by value because the tests are returned and outlive this
    // call's parameters. The loaded data that the sides point to must still exist whenever a test
    // runs.
    const auto itemsEqual = [aOptions, aSides](const QString &aSection, int aLeft, int aRight) {
        return AreSectionItemsEqual(aOptions, aSides, otNone, otNone, aSection, aSection,
                                    ComparisonStore::EmptyLogicLineColumns,
                                    ComparisonStore::EmptyLogicLineColumns, aLeft, aRight, 0, 0,
                                    kChanged, false);
    };
    FormItemTests tests;
    tests.forms = [itemsEqual](const TForm_Array &aLeft, const TForm_Array &aRight) {
        return itemsEqual(kFormSection, aLeft.IndexToData, aRight.IndexToData);
    };
    tests.tags = [itemsEqual](const TCompareTag &aLeft, const TCompareTag &aRight) {
        return itemsEqual(kTagsSection, aLeft.IndexToData, aRight.IndexToData);
    };
    return tests;
}

// The lines of one task's forms in array order; a side without data gives none.
std::vector<TForm_Array> TaskFormLines(const model::SideRef &aSide, int aProgram, int aTask)
{
    std::vector<TForm_Array> lines;
    if (const model::TComp_Data *side = aSide.data) {
        // The same for every form of the task, so it is put together once before the walk.
        const QString taskName = text::GetTaskNumberText(aSide, aProgram, aTask) + QLatin1Char(' ')
            + text::GetTaskName(aSide, aProgram, aTask);
        forEachInRange(
            side->Displays, model::GetDisplaysIndexRange_Comps(*side, aProgram, aTask),
            [&](int aIndex, const records::TDisplay &aForm) {
                // The range only narrows the search; a row of another program or task inside it is
                // skipped.
                if (aForm.Program_ID != aProgram || aForm.Task_ID != aTask)
                    return;
                TForm_Array line;
                line.Level = 0;
                line.Program_ID = aForm.Program_ID;
                line.Task_ID = aForm.Task_ID;
                line.TaskName = taskName;
                // Counts the lines kept so far, starting at 1, so skipped rows leave no gaps. It
                // is separate from IndexToData, the position in Displays by which the details are
                // found.
                line.FormIndex = static_cast<int>(lines.size()) + 1;
                line.Display_ID = aForm.Display_ID;
                line.FormName = aForm.Name;
                line.FormClass = QString::number(aForm.DClass);
                // A null character has to become an empty text first, because a QString made from
                // it would be one character long.
                line.FormArea = text::DecodeFormAreaProperty(
                    QStringLiteral("AREA"), aForm.Area.isNull() ? QString() : QString(aForm.Area));
                line.FormModel = aForm.Model;
                line.FormInterfaceType
                    = foundation::TranslatePhrase(foundation::TranslateMagicName(aForm.Model, 1));
                line.FlowISN = aForm.v10_ID;
                line.IndexToData = aIndex;
                line.EmptyForm = aForm.EmptyForm;
                line.XMLNode = aForm.XMLNode;
                line.TableISN = aForm.TableISN;
                lines.push_back(std::move(line));
            });
    }
    return lines;
}

namespace {

bool compareForms(std::vector<TForm_Array> &aLeft, std::vector<TForm_Array> &aRight,
                  const foundation::CompareOptions &aOptions, const FormItemTests &aTests,
                  ComparedSides aSides)
{
    KeyedComparison<TForm_Array> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    // By name, a renamed form no longer has the key of its counterpart; by ISN it keeps the key
    // and the change of name is left to the item test.
    how.key
        = [byIsn](const TForm_Array &line) { return byIsn ? IsnKey(line.FlowISN) : line.FormName; };
    how.itemsEqual = aTests.forms;
    // Asked only of pairs the item test found equal.
    how.nestedDiffer = [aSides](TForm_Array &left, TForm_Array &right) {
        // A cheap test on the lines themselves comes before the control lists, which have to be
        // looked up in both sides.
        if (left.EmptyForm != right.EmptyForm)
            return true;
        return CompareFormControlLists(aSides.left, left.Program_ID, left.Task_ID, left.Display_ID,
                                       aSides.right, right.Program_ID, right.Task_ID,
                                       right.Display_ID);
    };
    how.matchedDetailsDiffer = [&](TForm_Array &left, TForm_Array &right) {
        if (!formDetailsDiffer(left, right, aOptions, aTests.tags, aSides))
            return false;
        left.HasChangedDetails = true;
        right.HasChangedDetails = true;
        // Only an empty mark is replaced, so one that the line comparison has already set
        // survives; HasChangedDetails records the difference in either case.
        if (left.vMode.isEmpty())
            left.vMode = kChanged;
        if (right.vMode.isEmpty())
            right.vMode = kChanged;
        return true;
    };
    // Not check-only, so the comparison does not stop at the first difference and later forms are
    // compared and marked too.
    return CompareKeyedLists(aLeft, aRight, how, aOptions, false);
}

} // namespace

// Takes the lists by value and hands them back aligned and marked. As a side effect the form
// details in the comparison store are overwritten.
ComparedRows<TForm_Array> CompareFormRows(std::vector<TForm_Array> aLeft,
                                          std::vector<TForm_Array> aRight,
                                          const foundation::CompareOptions &aOptions,
                                          ComparedSides aSides)
{
    ComparedRows<TForm_Array> rows { std::move(aLeft), std::move(aRight) };
    rows.marked = compareForms(rows.left, rows.right, aOptions,
                               SectionFormItemTests(aOptions, aSides), aSides);
    return rows;
}

// aForm is a position in the side's Displays, as IndexToData holds it. A position outside the
// array gives an empty list.
std::vector<TFormProperty> FillFormProperties(const model::SideRef &aSide, int aForm)
{
    return formRows(aSide, aForm, formProperties);
}

ComparedRows<TFormProperty> CompareFormProperties(std::vector<TFormProperty> aLeft,
                                                  std::vector<TFormProperty> aRight,
                                                  const foundation::CompareOptions &aOptions,
                                                  bool aCheckOnly)
{
    // The lists are moved in and marked in place. Property rows are never realigned, so each list
    // comes back with its rows in the order they were passed.
    ComparedRows<TFormProperty> rows { std::move(aLeft), std::move(aRight) };
    rows.marked = markFormProperties(rows.left, rows.right, aCheckOnly, aOptions);
    return rows;
}

std::vector<TCompareTag> FillFormTags(const model::SideRef &aSide, int aForm)
{
    return formRows(aSide, aForm, formTags);
}

// The caller provides the test for equal tags, so the comparison itself needs no sides. Unlike the
// property rows, the tag lines can come back realigned.
ComparedRows<TCompareTag> CompareFormTags(std::vector<TCompareTag> aLeft,
                                          std::vector<TCompareTag> aRight,
                                          const foundation::CompareOptions &aOptions,
                                          const TagItemTest &aTagsEqual, bool aCheckOnly)
{
    ComparedRows<TCompareTag> rows { std::move(aLeft), std::move(aRight) };
    rows.marked = markFormTags(rows.left, rows.right, aCheckOnly, aOptions, aTagsEqual);
    return rows;
}

} // namespace compare
