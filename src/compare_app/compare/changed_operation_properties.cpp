#include "compare_app/compare/changed_operation_properties.h"

#include "compare_app/model/project_store.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/interned_names.h"
#include "text/line_property_texts.h"
#include "text/property_captions.h"
#include "text/side_addressing.h"

#include <algorithm>

namespace compare_app::compare {

namespace changed_props_detail {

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
int referencedTaskISN(int aSide, int aProgram, int aTask, int aReference)
{
    const ::model::SideRef side = compare_app::model::CompareSide(aSide);
    const int task = compare_app::readers::ProgramHasUniqueISN(aSide, aProgram)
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

bool AreTaskReferencesEqual(int aLeftProgram, int aRightProgram, int aLeftReference,
                            int aRightReference, int aLeftTask, int aRightTask)
{
    constexpr int kMainProgram = 32768;
    if (aLeftReference == kMainProgram && aRightReference == kMainProgram)
        return true;
    if ((aLeftReference == 0 && aRightReference > 0)
        || (aRightReference == 0 && aLeftReference > 0))
        return false;
    return changed_props_detail::referencedTaskISN(0, aLeftProgram, aLeftTask, aLeftReference)
        == changed_props_detail::referencedTaskISN(1, aRightProgram, aRightTask, aRightReference);
}

namespace {

std::vector<records::TOperProp> *operationPropertyList(::model::TComp_Data &aData,
                                                       records::TOperationType aKind, int aIndex)
{
    const auto of = [&](auto &aRows) -> std::vector<records::TOperProp> * {
        if (aIndex < 0 || aIndex >= static_cast<int>(aRows.size()))
            return nullptr;
        return &aRows[static_cast<std::size_t>(aIndex)].Properties;
    };
    switch (aKind) {
    case records::otSelect:
        return of(aData.Operations_Select);
    case records::otUpdate:
        return of(aData.Operations_Update);
    case records::otVerify:
        return of(aData.Operations_Verify);
    case records::otCallTask:
        return of(aData.Operations_Call_Task);
    case records::otInvoke:
        return of(aData.Operations_Invoke);
    case records::otExit:
        return of(aData.Operations_Exit);
    case records::otEvaluate:
        return of(aData.Operations_Evaluate);
    case records::otBlock:
        return of(aData.Operations_Block);
    case records::otLink:
        return of(aData.Operations_Link);
    case records::otOutputForm:
        return of(aData.Operations_Output_Form);
    case records::otInputForm:
        return of(aData.Operations_Input_Form);
    case records::otRaiseEvent:
        return of(aData.Operations_Raise_Event);
    case records::otDeclare:
        return of(aData.Operations_Declare);
    default:
        return nullptr;
    }
}

} // namespace

std::vector<TOperPropText> BuildOperationPropertyTexts(int aSide, records::TOperationType aKind,
                                                       int aIndex)
{
    std::vector<TOperPropText> texts;
    ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(aSide);
    std::vector<records::TOperProp> *properties
        = data == nullptr ? nullptr : operationPropertyList(*data, aKind, aIndex);
    if (properties == nullptr)
        return texts;
    const ::model::SideRef side = compare_app::model::CompareSide(aSide);
    texts.reserve(properties->size());
    for (records::TOperProp &property : *properties) {
        // The loaded property keeps the value it shows, as every view of it reads it.
        property.PropertyValueToShow = ::text::OperPropValueToShow(side, property);
        const QString name = foundation::GetDisplayItemPropertyName(property.PropertyNameID);
        TOperPropText text;
        text.PropertyNameID = property.PropertyNameID;
        text.PropertyValueToShow = ::text::GetPropertyDisplayName(name, false)
            + QStringLiteral(": ")
            + ::text::GetPropertyValueDisplayText(name, property.PropertyValue, false);
        text.PropertyValueToCompare = property.PropertyValue;
        texts.push_back(text);
    }
    return texts;
}

} // namespace compare_app::compare
