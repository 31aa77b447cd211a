// The writer's deliberate changes, for the check of a merged write: everything the writer changes
// on purpose, once. Nothing else may differ from a three-way merge of the inputs.
#pragma once

namespace output::write_check {

enum class Treatment {
    NotJudged, // left out of the comparison
    AtLeastLargest, // a counter: right when at least the largest value of the branches
};

struct DeliberateChange
{
    const char *Element;
    const char *Attribute;
    Treatment How;
    const char *Reason;
};

// The row of the table that covers aAttribute of an element aElement, or the whole element when
// aAttribute is null; null when none does. aRootHeader: the element stands in the file's own
// header (only there is a Version the writer's).
const DeliberateChange *deliberateFor(const char *aElement, const char *aAttribute,
                                      bool aRootHeader);

} // namespace output::write_check
