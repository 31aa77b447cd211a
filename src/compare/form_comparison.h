#pragma once
// The forms of a task compared: one line per form on each side, keyed by ISN or name, marked
// deleted, added or changed and realigned with blank lines. A pair of forms the diff matched
// is changed when its properties differ, else when its tags differ, else when its controls
// differ; the first of the three that differs marks the pair, with HasChangedDetails on both.
// The properties and tags of one pair of forms are also compared on their own for the merge
// and the form details.
//
// The task-level routines read slot 0 as the left side and slot 1 as the right side. The
// property and tag fills take a side code per side instead: 1 the source branch (slot 300),
// 2 the ancestor (302), 3 the target branch (301), any other the working slot of the side.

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
// the right slot, marking "C".
FormItemTests SectionFormItemTests(const foundation::CompareOptions &aOptions,
                                   ComparedSlots aSlots = {});

// The slot that a side code reads; aSide 0 is the left side, 1 the right side.
int FormSideSlot(int aSideCode, int aSide);

// The forms of one task of a side.
std::vector<TForm_Array> TaskFormLines(const model::SideRef &aSide, int aProgram, int aTask);
// The forms of one task of a side: list side 0 into Left_Forms, any other into Right_Forms.
void FillTaskForms(int aListSide, const model::SideRef &aSide, int aProgram, int aTask);

// Left_Forms against Right_Forms, both marked and realigned. With "Changed" checked, a deleted
// and an added form of the same ISN become one changed pair when the forms are unequal as
// items, and a matched pair is changed when the forms are unequal, one is empty and the other
// not, or their control lists differ. Every matched pair is then checked in its details,
// whatever the check boxes say. True when any line carries a mark; with aCheckOnly true, true
// at the first form of one side only or the first pair whose details differ.
bool CompareTaskForms(bool aCheckOnly, const foundation::CompareOptions &aOptions,
                      const FormItemTests &aTests);
// The same with the section item tests.
bool CompareTaskForms(bool aCheckOnly, const foundation::CompareOptions &aOptions);
// The same over two lists, returned compared, with the section item tests and the form details
// read in the slots given. The details of the last pair examined are left in the comparison
// store's form-property, tag and control lists, as by CompareTaskForms.
ComparedRows<TForm_Array> CompareFormRows(std::vector<TForm_Array> aLeft,
                                          std::vector<TForm_Array> aRight,
                                          const foundation::CompareOptions &aOptions,
                                          ComparedSlots aSlots);

// The properties of one form on each side (an index into the Displays of the side's slot, -1
// for none) into Left_FormProperties and Right_FormProperties; both lists are emptied first and
// a side whose index is not a form of its slot stays empty. Custom properties and context
// variables give one row each, compared by their compare text.
void FillFormProperties(int aLeftForm, int aRightForm, int aLeftCode, int aRightCode);

// Marks "C", with the colour of "C", the property rows whose name has no row on the other side
// or whose value differs from a row of the same name there. The lists keep their own order and
// length. True when a row was marked; with aCheckOnly true, true at the first.
bool CompareFormProperties(bool aCheckOnly, const foundation::CompareOptions &aOptions);

// The tags of one form on each side into Left_FormTags and Right_FormTags, as the properties.
void FillFormTags(int aLeftForm, int aRightForm, int aLeftCode, int aRightCode);

// Left_FormTags against Right_FormTags keyed by name and name expression, marked and realigned.
// True when any line carries a mark; with aCheckOnly true, true at the first tag of one side
// only.
bool CompareFormTags(bool aCheckOnly, const foundation::CompareOptions &aOptions,
                     const TagItemTest &aTagsEqual);
bool CompareFormTags(bool aCheckOnly, const foundation::CompareOptions &aOptions);

// Side 1 the left list, 2 the right list: a blank line at aIndex takes aColour.
void SetFormBlankLineColor(int aSide, int aIndex, RgbColor aColour);
void SetFormTagBlankLineColor(int aSide, int aIndex, RgbColor aColour);

} // namespace compare
