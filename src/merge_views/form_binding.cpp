#include "merge_views/form_binding.h"

namespace merge_views {

// The names, types, pictures, tables and trigger events of a binding are the text layer's
// lookups; until they exist, only what the control row itself says is resolved: the letters
// of a variable (Data that is not a number).
VariableBinding ResolveVariableBinding(int aSlot, const records::TDisplay_Item &aItem,
                                       bool aShowChangedNames, bool aFromTask)
{
    Q_UNUSED(aSlot);
    Q_UNUSED(aShowChangedNames);
    Q_UNUSED(aFromTask);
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
