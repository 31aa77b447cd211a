/*
 * Compares two operations in two independent ways. The property comparison makes one pass over
 * each list and collects differing or unmatched entries, pairing them by display name. The task
 * reference comparison settles the fixed cases first and then resolves each reference inside its
 * own project, so that tasks with different numbers can still be recognised as the same.
 */
#include "compare_app/compare/changed_operation_properties.h"

#include "compare_app/compare/project_sides.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/interned_names.h"
#include "text/line_property_texts.h"
#include "text/property_captions.h"
#include "text/side_addressing.h"

#include <algorithm>

namespace compare_app::compare {

namespace changed_props_detail {

// Pairs by display name and not by id, so two ids that share a name match. The returned pointer
// refers into aList and is valid only while that list is left unchanged.
const records::TOperProp *sameProperty(const std::vector<records::TOperProp> &aList,
                                       const records::TOperProp &aProperty)
{
    const QString name = foundation::GetDisplayItemPropertyName(aProperty.PropertyNameID);
    for (const records::TOperProp &candidate : aList) {
        if (foundation::GetDisplayItemPropertyName(candidate.PropertyNameID) == name)
            return &candidate;
    }
    return nullptr;
}

// Without a counterpart PropertyValue2 keeps its initial value.
TChangedOperProp changedEntry(const records::TOperProp &aProperty, const records::TOperProp *aOther)
{
    TChangedOperProp entry;
    entry.PropertyNameID = aProperty.PropertyNameID;
    entry.PropertyValue1 = aProperty.PropertyValue;
    if (aOther != nullptr)
        entry.PropertyValue2 = aOther->PropertyValue;
    return entry;
}

// The task a reference names, seen from the operation's task.
int referencedTaskISN(const ProjectSideRef &aSide, int aProgram, int aTask, int aReference)
{
    const ::model::SideRef &side = aSide.Rows;
    // Both ways of reading the reference end in a task number of this program, which is then
    // turned into the ISN so that the two sides are comparable.
    const int task = compare_app::readers::ProgramHasUniqueISN(aSide.lookupSlot(), aProgram)
        ? ::text::GetTaskIDFromV10ID(side, aProgram, aTask, aReference)
        : ::text::GetAncestorTaskID(side, aProgram, aTask, aReference);
    return ::text::GetTaskV10ID(side, aProgram, task);
}

} // namespace changed_props_detail

std::vector<TChangedOperProp> BuildChangedOperProps(const std::vector<records::TOperProp> &aFirst,
                                                    const std::vector<records::TOperProp> &aSecond)
{
    std::vector<TChangedOperProp> changed;
    for (const records::TOperProp &property : aFirst) {
        const records::TOperProp *other = changed_props_detail::sameProperty(aSecond, property);
        if (other == nullptr || other->PropertyValue != property.PropertyValue)
            changed.push_back(changed_props_detail::changedEntry(property, other));
    }
    // A differing pair is met again in this pass and is dropped if its id is already listed. The
    // test goes by id, while pairing goes by name: if ids 7 and 9 share a name with values A and
    // B, the result holds 7 with A, B and then 9 with B, A.
    for (const records::TOperProp &property : aSecond) {
        const records::TOperProp *other = changed_props_detail::sameProperty(aFirst, property);
        if (other != nullptr && other->PropertyValue == property.PropertyValue)
            continue;
        const bool listed
            = std::any_of(changed.begin(), changed.end(), [&](const TChangedOperProp &entry) {
                  return entry.PropertyNameID == property.PropertyNameID;
              });
        if (!listed)
            changed.push_back(changed_props_detail::changedEntry(property, other));
    }
    return changed;
}

bool AreTaskReferencesEqual(const ::compare::ComparedSides &aSides, int aLeftProgram,
                            int aRightProgram, int aLeftReference, int aRightReference,
                            int aLeftTask, int aRightTask)
{
    constexpr int kMainProgram = 32768;
    if (aLeftReference == kMainProgram && aRightReference == kMainProgram)
        return true;
    // Only zero against a positive reference is decided here; two zeros go on and are resolved
    // like other references.
    if ((aLeftReference == 0 && aRightReference > 0)
        || (aRightReference == 0 && aLeftReference > 0))
        return false;
    return changed_props_detail::referencedTaskISN(sideOf(aSides, ProjectSide::Left), aLeftProgram,
                                                   aLeftTask, aLeftReference)
        == changed_props_detail::referencedTaskISN(sideOf(aSides, ProjectSide::Right),
                                                   aRightProgram, aRightTask, aRightReference);
}

} // namespace compare_app::compare
