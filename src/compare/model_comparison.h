#pragma once
// Comparison of the models repository: one line per model, and for a matched pair of equal
// models the comparison of their property lists. Side 0 is the left side read from project
// slot 0, side 1 the right side read from slot 1.

#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"

namespace compare {

// Left_Models (side 0) or Right_Models (side 1) from the slot of the side; element 0 of the
// slot's Models is no model and is never listed. Any other side replaces no list.
void FillModels(int aSide);

// Diffs the two model lists: keyed by ISN with "Compare with ISNs" on, else by name. A pair is
// changed when the models differ by the item test of section "MODELS", or, being equal, when
// their property lists differ. True when any line of either list carries a mark.
bool CompareModels(const foundation::CompareOptions &aOptions);

// The property list of the model with that ID in a slot into list 0 (Left_ModelProps) or 1
// (Right_ModelProps): its class, attribute, folder and public name, then every property with a
// value that is not blank; program and help references compare by the referenced item's ISN.
// The display texts of both lists are then set.
void FillModelProperties(int aList, int aSlot, int aModelID);

// Blank-line routine: list 1 the left, 2 the right list.
void MarkModelBlankLine(int aList, int aIndex, RgbColor aColour, const QString &aMark);

} // namespace compare
