#include "merge_views/form_binding.h"

namespace merge_views {

// The variable's source (its Select, table and column), name, type, picture and changed name
// are lookups of the text layer that do not exist yet: until they do, a variable binding holds
// only what the control row itself says, the letters of a variable (Data that is not a number).
// The trigger event, too, waits for its lookup.
VariableBinding ResolveVariableBinding(int aSlot, const records::TDisplay_Item &aItem,
                                       bool aShowChangedNames, bool aFromTask)
{
    Q_UNUSED(aShowChangedNames);
    Q_UNUSED(aFromTask);
    Q_UNUSED(aSlot);
    VariableBinding binding;
    const QString data = aItem.Data.trimmed();
    if (data.isEmpty())
        return binding;
    bool isNumber = false;
    data.toInt(&isNumber);
    if (!isNumber)
        binding.letters = aItem.Data;
    return binding;
}

// The text layer declares the sub-form destination texts but does not define them yet: the
// sub-form boxes are drawn without text until it does.
QString LegacySubFormText(int aSlot, int aControlIndex)
{
    Q_UNUSED(aSlot);
    Q_UNUSED(aControlIndex);
    return {};
}

QString SubFormText(int aSlot, int aControlIndex)
{
    Q_UNUSED(aSlot);
    Q_UNUSED(aControlIndex);
    return {};
}

} // namespace merge_views
