/*
 * Answers two questions about a pair of Select lines: whether the properties of their variables
 * differ, and whether the operations hold equal recompile references. The row list and the
 * property comparison take the same path: the variable is found by ISN in its task's index range,
 * then the entries of its Field_ID with a non-empty value are visited where they lie in the side's
 * arrays. Nothing is cached or changed. The two results have opposite senses:
 * CompareVariableProperties is true for a difference, AreRecompileReferencesEqual for equality.
 */
#include "compare/variable_comparison.h"

#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "model/index_accessors.h"
#include "model/project_store.h"

#include <algorithm>

namespace compare {

using namespace records;

namespace {

// The rows Start..Stop of an index range that lie inside the array.
template<class Row, class Visit>
void forEachInRange(const std::vector<Row> &aRows, const model::IndexRange &aRange, Visit visit)
{
    const int first = std::max(aRange.Start, 0);
    // The size becomes an int before 1 is subtracted, so an empty array gives -1 and the loop does
    // not run. With 10 rows, a range of -1..12 visits rows 0..9.
    const int last = std::min(aRange.Stop, static_cast<int>(aRows.size()) - 1);
    for (int i = first; i <= last; ++i) {
        // A visitor that returns false ends the walk, as findVariable does at its first match.
        if (!visit(aRows[static_cast<std::size_t>(i)]))
            return;
    }
}

// The variable of a task with the ISN; null when the side or the task has none.
const TVirtual_Field *findVariable(const model::SideRef &aSide, int aProgramID, int aTaskID,
                                   int aVariableISN)
{
    const model::TComp_Data *side = aSide.data;
    // forEachValuedProperty reads aSide.data without a test; it relies on a variable having been
    // found here first, which a null side prevents.
    if (side == nullptr)
        return nullptr;
    const TVirtual_Field *variable = nullptr;
    forEachInRange(side->Virtuals, model::GetVirtualsIndexRange_Comps(aSide, aProgramID, aTaskID),
                   [&](const TVirtual_Field &v) {
                       if (v.ISN != aVariableISN)
                           return true;
                       // The result points into the side's Virtuals array, so it holds only as
                       // long as that array is not changed.
                       variable = &v;
                       return false;
                   });
    return variable;
}

// The variable's property entries that have a value, in the order the side holds them.
template<class Visit>
void forEachValuedProperty(const model::SideRef &aSide, const TVirtual_Field &aVariable,
                           Visit aVisit)
{
    forEachInRange(
        aSide.data->Virtual_Props,
        model::GetVirtualPropsIndexRange_Comps(aSide, aVariable.Program_ID, aVariable.Task_ID),
        [&](const TVirtual_Field_Property &p) {
            // The variable was found by ISN, but its properties are tied to it by Field_ID; the
            // range belongs to the whole task, so entries of its other variables are passed over
            // here.
            if (p.Field_ID == aVariable.Field_ID && !p.Value.isEmpty())
                aVisit(p);
            return true;
        });
}

bool sameReferences(const std::vector<TRecompileReference> &aLeft,
                    const std::vector<TRecompileReference> &aRight)
{
    // Given both end iterators, std::equal also compares the lengths, so a list that merely begins
    // like the other is not equal.
    return std::equal(aLeft.begin(), aLeft.end(), aRight.begin(), aRight.end(),
                      [](const TRecompileReference &l, const TRecompileReference &r) {
                          return l.Reference == r.Reference;
                      });
}

} // namespace

void BuildVariablePropertyList(const model::SideRef &aSide, int aProgramID, int aTaskID,
                               int aVariableISN, bool aWithPicture,
                               std::vector<TCompareProperty> &aList)
{
    // Cleared before the lookup, so a variable that is not found does not leave the caller with
    // rows of an earlier one.
    aList.clear();
    const TVirtual_Field *variable = findVariable(aSide, aProgramID, aTaskID, aVariableISN);
    if (variable == nullptr)
        return;

    // The picture row skips the test for a value: it is added even when the picture is empty, and
    // its PropertyNameID is left unset.
    if (aWithPicture) {
        TCompareProperty row;
        row.PropName = foundation::TranslatePhrase(QStringLiteral("Picture"));
        row.PropValue = variable->Picture;
        aList.push_back(row);
    }
    forEachValuedProperty(aSide, *variable, [&](const TVirtual_Field_Property &p) {
        TCompareProperty row;
        row.PropertyNameID = p.PropertyNameID;
        row.PropName = foundation::GetDisplayItemPropertyName(p.PropertyNameID);
        row.PropValue = p.Value;
        row.MagicComponentID = p.Magic_Component_ID;
        aList.push_back(row);
    });
}

namespace {

// The variable's property entries that BuildVariablePropertyList makes rows of (without the
// picture), as the entries themselves: a comparison needs only their name ids and values, and
// it runs for every pair of select lines compared, where building the rows' texts cost most.
std::vector<const TVirtual_Field_Property *>
variablePropertyEntries(const model::SideRef &aSide, int aProgramID, int aTaskID, int aVariableISN)
{
    // These pointers lead into the side's Virtual_Props and must not outlive a change to that
    // array. A variable that is not found gives no entries, so it compares equal to one without
    // valued properties.
    std::vector<const TVirtual_Field_Property *> entries;
    if (const TVirtual_Field *variable = findVariable(aSide, aProgramID, aTaskID, aVariableISN))
        forEachValuedProperty(aSide, *variable,
                              [&](const TVirtual_Field_Property &p) { entries.push_back(&p); });
    return entries;
}

} // namespace

bool CompareVariableProperties(const model::SideRef &aLeftSide, const model::SideRef &aRightSide,
                               int aLeftProgramID, int aLeftTaskID, int aLeftVariableISN,
                               int aRightProgramID, int aRightTaskID, int aRightVariableISN)
{
    const std::vector<const TVirtual_Field_Property *> left
        = variablePropertyEntries(aLeftSide, aLeftProgramID, aLeftTaskID, aLeftVariableISN);
    const std::vector<const TVirtual_Field_Property *> right
        = variablePropertyEntries(aRightSide, aRightProgramID, aRightTaskID, aRightVariableISN);
    // Settles unequal counts before the nested loops, which compare each left entry with the right
    // ones.
    if (left.size() != right.size())
        return true;
    for (const TVirtual_Field_Property *l : left) {
        bool found = false;
        for (const TVirtual_Field_Property *r : right) {
            if (r->PropertyNameID != l->PropertyNameID)
                continue;
            found = true;
            if (r->Value != l->Value)
                return true;
        }
        if (!found)
            return true;
    }
    // The first pass can miss a right-hand property when a name id repeats: left 5="A", 5="A"
    // against right 5="A", 7="B" has equal counts and finds 5 each time, so the 7 shows up only
    // here.
    for (const TVirtual_Field_Property *r : right) {
        if (std::none_of(left.begin(), left.end(), [&](const TVirtual_Field_Property *l) {
                return l->PropertyNameID == r->PropertyNameID;
            }))
            return true;
    }
    return false;
}

bool AreRecompileReferencesEqual(const TOperation_Select &aLeft, const TOperation_Select &aRight)
{
    // Each list is compared with its own counterpart, so a reference that moved from one list to
    // another makes the lines unequal.
    return sameReferences(aLeft.INT_RCMP_INFO, aRight.INT_RCMP_INFO)
        && sameReferences(aLeft.INT_DSP_INFO, aRight.INT_DSP_INFO)
        && sameReferences(aLeft.INT_DIT_INFO, aRight.INT_DIT_INFO)
        && sameReferences(aLeft.INT_OLESUBFORM_INFO, aRight.INT_OLESUBFORM_INFO)
        && sameReferences(aLeft.INT_TABBING_ORDER_INFO, aRight.INT_TABBING_ORDER_INFO);
}

} // namespace compare
