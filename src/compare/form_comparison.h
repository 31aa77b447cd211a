#pragma once
// The forms of a task compared: one line per form on each side, keyed by ISN or name, marked
// deleted, added or changed and realigned with blank lines. A pair of forms the diff matched
// is changed when its properties differ, else when its tags differ, else when its controls
// differ; the first of the three that differs marks the pair, with HasChangedDetails on both.
// The properties and tags of one pair of forms are also compared on their own for the merge
// and the form details.
//
// The routines read the forms behind the lines in the sides handed to them.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"
#include "model/sides.h"

#include <functional>

namespace compare {

// The item tests of the two keyed lists: true when the forms (tags) behind two lines are
// equal as items.
using FormItemTest = std::function<bool(const TForm_Array &aLeft, const TForm_Array &aRight)>;
using TagItemTest = std::function<bool(const TCompareTag &aLeft, const TCompareTag &aRight)>;

struct FormItemTests
{
    FormItemTest forms;
    TagItemTest tags;
};

// The item tests of the sections "FORM" and "TAGS" on the loaded forms and tags of the left and
// the right side, marking "C".
FormItemTests SectionFormItemTests(const foundation::CompareOptions &aOptions,
                                   ComparedSides aSides);

// The forms of one task of a side.
std::vector<TForm_Array> TaskFormLines(const model::SideRef &aSide, int aProgram, int aTask);

// Two tasks' form lines, returned marked and realigned, with the section item tests and the
// form details read in the sides given. With "Changed" checked, a deleted and an added form of
// the same ISN become one changed pair when the forms are unequal as items, and a matched pair
// is changed when the forms are unequal, one is empty and the other not, or their control lists
// differ. Every matched pair is then checked in its details, whatever the check boxes say; the
// details of the last pair examined are left in the comparison store's form-property, tag and
// control lists. Marked when any line carries a mark.
ComparedRows<TForm_Array> CompareFormRows(std::vector<TForm_Array> aLeft,
                                          std::vector<TForm_Array> aRight,
                                          const foundation::CompareOptions &aOptions,
                                          ComparedSides aSides);

// The properties of one form of a side (an index into the side's Displays, -1 for none); none
// when the index is not a form of the side. Custom properties and context variables give one
// row each, compared by their compare text.
std::vector<TFormProperty> FillFormProperties(const model::SideRef &aSide, int aForm);

// Two forms' property rows returned with "C", in the colour of "C", on the rows whose name has
// no row on the other side or whose value differs from a row of the same name there. The lists
// keep their own order and length. Marked when a row was marked; with aCheckOnly true, marking
// stops at the first.
ComparedRows<TFormProperty> CompareFormProperties(std::vector<TFormProperty> aLeft,
                                                  std::vector<TFormProperty> aRight,
                                                  const foundation::CompareOptions &aOptions,
                                                  bool aCheckOnly = false);

// The tags of one form of a side, as the properties.
std::vector<TCompareTag> FillFormTags(const model::SideRef &aSide, int aForm);

// Two forms' tag lines keyed by name and name expression, returned marked and realigned. Marked
// when any line carries a mark; with aCheckOnly true, the lists are returned as they came and
// marked at the first tag of one side only.
ComparedRows<TCompareTag> CompareFormTags(std::vector<TCompareTag> aLeft,
                                          std::vector<TCompareTag> aRight,
                                          const foundation::CompareOptions &aOptions,
                                          const TagItemTest &aTagsEqual, bool aCheckOnly = false);

} // namespace compare
