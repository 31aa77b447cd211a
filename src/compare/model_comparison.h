#pragma once
// Comparison of the models repository: one line per model, and for a matched pair of equal
// models the comparison of their property lists. The lines are read from a loaded side and
// returned; the comparison takes the two lists and returns them aligned and marked.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "model/sides.h"
#include "records/compare_repository_records.h"

namespace compare {

using namespace records;

// The model lines of a side; element 0 of the side's Models is no model and is never listed.
std::vector<TCompareModel> FillModels(const model::SideRef &aSide);

// Diffs the two model lists: keyed by ISN with "Compare with ISNs" on, else by name. A pair is
// changed when the models differ by the item test of section "MODELS", or, being equal, when
// their property lists differ. The items behind the rows are read in the sides given.
ComparedRows<TCompareModel> CompareModels(std::vector<TCompareModel> aLeft,
                                          std::vector<TCompareModel> aRight,
                                          const foundation::CompareOptions &aOptions,
                                          ComparedSides aSides);

// The property list of the model with that ID in a side: its class, attribute, folder and
// public name, then every property with a value that is not blank; program and help
// references compare by the referenced item's ISN. The display texts are set.
std::vector<TCompareProperty> FillModelProperties(const model::SideRef &aSide, int aModelID);

} // namespace compare
