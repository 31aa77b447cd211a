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
    const int last = std::min(aRange.Stop, static_cast<int>(aRows.size()) - 1);
    for (int i = first; i <= last; ++i) {
        if (!visit(aRows[static_cast<std::size_t>(i)]))
            return;
    }
}

bool sameReferences(const std::vector<TRecompileReference> &aLeft,
                    const std::vector<TRecompileReference> &aRight)
{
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
    aList.clear();
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return;

    const TVirtual_Field *variable = nullptr;
    forEachInRange(side->Virtuals, model::GetVirtualsIndexRange_Comps(aSide, aProgramID, aTaskID),
                   [&](const TVirtual_Field &v) {
                       if (v.ISN != aVariableISN)
                           return true;
                       variable = &v;
                       return false;
                   });
    if (variable == nullptr)
        return;

    if (aWithPicture) {
        TCompareProperty row;
        row.PropName = foundation::TranslatePhrase(QStringLiteral("Picture"));
        row.PropValue = variable->Picture;
        aList.push_back(row);
    }
    forEachInRange(
        side->Virtual_Props,
        model::GetVirtualPropsIndexRange_Comps(aSide, variable->Program_ID, variable->Task_ID),
        [&](const TVirtual_Field_Property &p) {
            if (p.Field_ID == variable->Field_ID && !p.Value.isEmpty()) {
                TCompareProperty row;
                row.PropertyNameID = p.PropertyNameID;
                row.PropName = foundation::GetDisplayItemPropertyName(p.PropertyNameID);
                row.PropValue = p.Value;
                row.MagicComponentID = p.Magic_Component_ID;
                aList.push_back(row);
            }
            return true;
        });
}

bool CompareVariableProperties(const model::SideRef &aLeftSide, const model::SideRef &aRightSide,
                               int aLeftProgramID, int aLeftTaskID, int aLeftVariableISN,
                               int aRightProgramID, int aRightTaskID, int aRightVariableISN)
{
    std::vector<TCompareProperty> left;
    std::vector<TCompareProperty> right;
    BuildVariablePropertyList(aLeftSide, aLeftProgramID, aLeftTaskID, aLeftVariableISN, false,
                              left);
    BuildVariablePropertyList(aRightSide, aRightProgramID, aRightTaskID, aRightVariableISN, false,
                              right);
    if (left.size() != right.size())
        return true;
    for (const TCompareProperty &l : left) {
        bool found = false;
        for (const TCompareProperty &r : right) {
            if (r.PropertyNameID != l.PropertyNameID)
                continue;
            found = true;
            if (r.PropValue != l.PropValue)
                return true;
        }
        if (!found)
            return true;
    }
    for (const TCompareProperty &r : right) {
        if (std::none_of(left.begin(), left.end(), [&](const TCompareProperty &l) {
                return l.PropertyNameID == r.PropertyNameID;
            }))
            return true;
    }
    return false;
}

bool AreRecompileReferencesEqual(const TOperation_Select &aLeft, const TOperation_Select &aRight)
{
    return sameReferences(aLeft.INT_RCMP_INFO, aRight.INT_RCMP_INFO)
        && sameReferences(aLeft.INT_DSP_INFO, aRight.INT_DSP_INFO)
        && sameReferences(aLeft.INT_DIT_INFO, aRight.INT_DIT_INFO)
        && sameReferences(aLeft.INT_OLESUBFORM_INFO, aRight.INT_OLESUBFORM_INFO)
        && sameReferences(aLeft.INT_TABBING_ORDER_INFO, aRight.INT_TABBING_ORDER_INFO);
}

} // namespace compare
